#pragma once

#include <agg_color_rgba.h>

#include <cstdint>

// A fraction of the rasterizer as a byte of a pixel: rounded to the nearest, so 0.65 is 166 and
// 0.95 is 242.
inline uint8_t toColorByte(double fraction) noexcept
{
    return static_cast<uint8_t>(fraction * 255.0 + 0.5);
}

inline agg::rgba8 toRgba8(const agg::rgba& colour) noexcept
{
    return agg::rgba8(
        toColorByte(colour.r), toColorByte(colour.g), toColorByte(colour.b), toColorByte(colour.a));
}
