#pragma once

// Input put into the headless display as the user would give it; the program reads it on its
// next service of the display.

#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/menus/Menu.h"

#include <cstdint>
#include <string>

namespace test::input {

inline void inject(const display::RawEvent& event)
{
    if (auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend()))
        backend->inject(event);
}

// The pointer moved to the point, the left button pressed there and, unless told not to, released.
inline void click(int x, int y, bool release = true)
{
    inject({display::RawEvent::Kind::Move, x, y});
    inject({display::RawEvent::Kind::ButtonDown, x, y, 1});
    if (release)
        inject({display::RawEvent::Kind::ButtonUp, x, y, 1});
}

// A key pressed and released, with the Latin-1 character it gives and its qualifiers.
inline void key(uint16_t rawKey, uint8_t latin1 = 0, uint16_t qualifier = 0)
{
    for (auto kind : {display::RawEvent::Kind::KeyDown, display::RawEvent::Kind::KeyUp}) {
        display::RawEvent event{kind};
        event.rawKey = rawKey;
        event.latin1 = latin1;
        event.qualifier = qualifier;
        inject(event);
    }
}

// Ctrl+X: the active text field's whole text cut, so what is typed next replaces it.
inline void cutField()
{
    constexpr uint16_t RAW_X = 0x32;
    key(RAW_X, 'x', ui::IEQUALIFIER_CONTROL);
}

// Picks the item of that label from the strip the screen's bar shows for the active window: a
// click on its menu's title in the bar opens the menus, a click on the item picks it. False when
// no item has the label.
inline bool pickMenuItem(const ui::Screen& screen, ui::Menu* strip, const std::string& label)
{
    for (ui::Menu* title = strip; title; title = title->NextMenu)
        for (ui::MenuItem* item = title->FirstItem; item; item = item->NextItem) {
            if (!item->Label || label != item->Label)
                continue;
            click(title->LeftEdge + title->Width / 2, screen.BarHeight / 2);
            click(title->LeftEdge + item->LeftEdge + item->Width / 2,
                  screen.BarHeight + 2 + item->TopEdge + item->Height / 2);
            return true;
        }
    return false;
}

} // namespace test::input
