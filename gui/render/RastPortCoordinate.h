#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// RastPort positions are 16-bit; anything beyond lies off every bitmap we make, so it is held at
// the edge of the range rather than wrapped onto the picture.
inline int16_t toCoordinate(int64_t value) noexcept
{
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
