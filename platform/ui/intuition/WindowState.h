#pragma once

// Inside the layer: what it keeps of an open window beside the record programs see, and what
// the input engine, window.class and the test driver do with windows.

#include "Compositor.h"
#include "IntuiMessage.h"
#include "Window.h"

#include "platform/display/BitMap.h"
#include "platform/display/Layer.h"
#include "platform/display/RastPort.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
struct DrawInfo;
struct Menu;
}

namespace ui::detail {

struct WindowState {
    WindowState() = default;
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    Window record{};
    std::string title;
    std::unique_ptr<display::BitMap> backing;
    display::LayerInfo layerInfo;
    display::Layer layer;
    display::RastPort rastPort;
    ScreenPlane plane;
    DrawInfo* drawInfo = nullptr;
    std::vector<Object*> gadgets; // in the order added: later ones are hit first
    Object* pointer = nullptr;
    Menu* menuStrip = nullptr; // shown in the screen bar while the window is active
    bool pointerDelay = false;
    bool busyPointerShown = false;
    uint64_t busyWork = 0;

    bool isBusy() const noexcept { return record.Flags & WFLG_BUSY; }
    bool isHidden() const noexcept { return record.Flags & WFLG_HIDDEN; }
    bool hasFrame() const noexcept { return !(record.Flags & WFLG_BORDERLESS); }
    // Whether the screen point lies in the window.
    bool contains(int x, int y) const noexcept;
};

// The state of an open window; null for any other address.
WindowState* windowState(const Window* window) noexcept;
// The open windows of the screen, front to back (hidden ones included).
std::vector<WindowState*> windowsOf(const Screen* screen);
// The frontmost shown window of the screen at the point, or null.
WindowState* windowAt(const Screen* screen, int x, int y);

// Posts a message to the window's port when its IDCMP set holds the class; tags (a copy the
// message owns, or null) are freed with the message or when it is not posted. gadget: the gadget
// it is about, so that it is dropped when the gadget goes.
void postMessage(WindowState& window, uint32_t cls, uint16_t code, void* address, Object* gadget = nullptr,
    TagItem* tags = nullptr);
// Takes the window's queued messages off its port and frees them.
void dropMessages(const Window* window) noexcept;

// Moves the window to the screen position.
void moveWindow(WindowState& window, int left, int top);

// Draws the frame (title bar, borders, depth gadget) in the window's active or inactive look.
void drawWindowFrame(WindowState& window);
// The area of the depth gadget and of the drag bar, in window coordinates; empty when none.
display::Bounds depthGadgetArea(const WindowState& window) noexcept;
display::Bounds dragBarArea(const WindowState& window) noexcept;

// The pointer the screen shows: that of its active window.
struct ShownPointer {
    Object* pointer = nullptr; // null: the normal pointer
    bool busy = false;
};
ShownPointer shownPointer(const Screen* screen);

} // namespace ui::detail
