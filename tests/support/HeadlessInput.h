#pragma once

// Input put into the headless display as the user would give it; the program reads it on its
// next service of the display.

#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"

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

} // namespace test::input
