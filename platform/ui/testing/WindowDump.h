#pragma once

// For tests: the windows of a screen and their gadgets as text, so that GUI tests can check what
// a window holds without looking at pixels. One line per window, back to front:
//   window "Title" 10,40 300x200 active busy hidden backdrop
// then one line per gadget, members indented under their container:
//   gadget private:gadgetclass id=7 20,30 40x20 selected disabled readonly active text="OK"
// and one per image of a layout (a label's text, say):
//   image label.image 20,54 80x14 text="IP Address:"
// The flags appear only when set; the text is the gadget's or image's GA_DumpText, when it answers.

#include <cstdint>
#include <memory>
#include <string>

namespace display {
class BitMap;
}

namespace ui {
struct Object;
struct Screen;
struct Window;
} // namespace ui

namespace ui::testing {

std::string dumpWindows(const Screen* screen);

// What the display shows of the screen now (its last present), as 32-bit pixels; null for a
// screen that is not open or a display that cannot be read.
std::unique_ptr<display::BitMap> captureScreen(const Screen* screen);

// The gadget of that id in the window (containers searched), or null.
Object* findGadget(const Window* window, uint16_t id);

} // namespace ui::testing
