#pragma once

#include <cstdint>
#include <memory>

namespace display {
class BitMap;
}

namespace ui {
struct Object;
} // namespace ui

class VideoScreen;

// A mouse pointer made from a pen picture for one screen. Its pens are kept: pen 0 is clear and
// pens 1 to 3 show in the screen's pointer colours. Made after the screen opens, destroyed before
// it closes, while no window shows it.
class Cursor {
public:
    // fileName, relative to the layer's current directory, must outlive any cursor_not_found
    // naming it. The offsets place the picture's corner relative to the hot spot (-8, -8: the hot
    // spot at pixel 8, 8). Throws cursor_not_found when the file cannot be opened, std::bad_alloc
    // for any other failure, leaving nothing made.
    Cursor(const char* fileName, const VideoScreen& screen, int16_t xOffset, int16_t yOffset);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // For WA_Pointer and setWindowPointer.
    ui::Object* getPointer() const noexcept { return m_pointer; }

private:
    ui::Object* m_pointer = nullptr;
    std::unique_ptr<display::BitMap> m_bitMap; // the pointer's own copy of the picture
};
