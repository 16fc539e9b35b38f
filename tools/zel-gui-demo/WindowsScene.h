#pragma once

// The scenes of the layer's screens: "windows", a backdrop of checks under two framed windows,
// the second one active; "button", a window holding one push button that reports its releases.

#include <cstdint>
#include <vector>

namespace ui {
struct Screen;
struct Window;
} // namespace ui

namespace demo {

// The windows opened on screen, in the order to close them; empty when one did not open (those
// that did are closed again).
std::vector<ui::Window*> openWindowsScene(ui::Screen* screen);

constexpr uint16_t PUSH_BUTTON_ID = 1;

// A window object holding the button, opened on screen; null when it did not open.
struct ButtonScene {
    void* windowObject = nullptr;
    ui::Window* window = nullptr;
    int buttonX = 0;
    int buttonY = 0;
};
ButtonScene openButtonScene(ui::Screen* screen);
void closeButtonScene(ButtonScene& scene);
// The ids of the buttons released since the last call.
std::vector<uint16_t> releasedButtons(ButtonScene& scene);

} // namespace demo
