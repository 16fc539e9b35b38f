#pragma once

// Inside the layer: what the input engine does with the active window's menu strip. Command keys
// pick the enabled item with that key; picks reach the window as IDCMP_MENUPICK with the number
// of the first pick, the others chained through NextSelect.

#include <cstdint>

namespace ui {
struct Menu;
struct Object;
} // namespace ui

namespace ui::detail {

struct WindowState;

// Whether the window can use its menus now: it has a strip, is shown and not busy.
bool menusUsable(const WindowState& window) noexcept;
// Ctrl (or Super) and the letter: picks the enabled item of the window's strip with that command
// key (case ignored); false when there is none.
bool pickCommandKey(WindowState& window, uint8_t letter);
// The item of that number is picked: checked as its CHECKIT, MENUTOGGLE and MutualExclude say.
void pickItem(Menu* strip, uint16_t number);
// Whether the gadget takes text (a string or integer gadget), so that it keeps Ctrl+C, X and V.
bool isTextGadget(const Object* gadget) noexcept;

} // namespace ui::detail

namespace ui::detail {

// The menu operation: the right button held over the active window's screen (or a left click
// on the screen bar, until the next click) shows the strip's titles in the bar; the title under
// the pointer drops its items. Each returns whether it took the event.
bool menuButton(WindowState* active, int button, bool down, int x, int y);
void menuPointerMoved(int x, int y);
// Esc closes a menu opened by a click; true when it did.
bool menuEscape();
// Whether the menus are shown now.
bool menuOpen() noexcept;
// The window goes away: a menu operation of it ends without a pick.
void menuWindowClosing(const WindowState& window) noexcept;

} // namespace ui::detail
