#pragma once

// What a display reports, before the layer's input engine makes input events of it: positions
// in the screen's pixels, buttons counted from 1 (left, middle, right), the wheel's steps, keys
// as raw key codes with their Latin-1 character.

#include <cstdint>

namespace display {

struct RawEvent {
    enum class Kind {
        Move, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Text, Enter, Leave, FocusIn, FocusOut,
        Expose, CloseRequest
    };
    Kind kind = Kind::Move;
    int x = 0;
    int y = 0;
    int button = 0;
    int wheelX = 0;
    int wheelY = 0;
    uint16_t rawKey = 0;
    uint16_t qualifier = 0;
    uint8_t latin1 = 0;

    bool operator==(const RawEvent&) const = default;
};

} // namespace display
