#pragma once

// Inside the layer: Intuition's input handler. It turns the display's events into input events,
// keeps the active window and the active gadget, drives the gadget methods (hit test,
// activation, input, timer ticks every 100 ms, wheel, deactivation), the drag bar, the depth
// gadget and gadget help, and posts IntuiMessages to the windows. It runs inside the display
// service only.

#include "platform/display/RawEvent.h"

#include <cstdint>

namespace ui {
struct Object;
struct Window;
} // namespace ui

namespace ui::detail {

struct WindowState;

constexpr int TICK_INTERVAL_MS = 100;

// The engine takes the display's events and the gadgets' notifications from now on.
void startInputEngine();
void handleRawEvent(const display::RawEvent& event);

// The active window, or null; activation tells both windows.
WindowState* activeWindowState() noexcept;
void makeActive(WindowState* window);
// Where the pointer is on the screen.
struct PointerPosition {
    int x;
    int y;
};
PointerPosition pointerPosition() noexcept;
// The qualifiers held now: keys and buttons.
uint16_t currentQualifier() noexcept;
// The active gadget, or null.
Object* activeGadget() noexcept;
// Makes the gadget of the window active as after a click on it, without an event.
bool startGadget(WindowState& window, Object* gadget);
// The window goes away: its active gadget is made inactive, another window becomes active.
void windowClosing(WindowState& window);
// The gadget (or a gadget it holds) leaves its window or is disposed: made inactive, no
// longer the one the pointer was last over. With reportsEnd (another window or gadget takes
// over) a gadget answering GM_GOINACTIVE with GMR_VERIFY sends its gadget-up.
void gadgetLeaving(Object* gadget, bool reportsEnd = false);
// The innermost gadget of the window at the window point that the gadget hit test accepts,
// null when none; containers are entered.
Object* gadgetAt(WindowState& window, int x, int y);

} // namespace ui::detail
