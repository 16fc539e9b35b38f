#pragma once

// The one blend of the layer: a plain (not premultiplied) colour over a pixel, colour by
// linear interpolation and alpha as a + A - a*A, bit for bit what PixFmt does with full cover.

#include "PixFmt.h"

#include <cstdint>

namespace display {

// The pixel word after src is laid over dst: untouched under alpha 0, replaced under alpha 255.
inline uint32_t blendOver(uint32_t dst, uint32_t src) noexcept
{
    const auto alpha = static_cast<agg::int8u>(src >> 24);
    if (alpha == 0)
        return dst;
    if (alpha == 0xFF)
        return src;
    agg::int8u bytes[4] = {static_cast<agg::int8u>(dst), static_cast<agg::int8u>(dst >> 8),
        static_cast<agg::int8u>(dst >> 16), static_cast<agg::int8u>(dst >> 24)};
    PixFmt::blender_type::blend_pix(bytes, static_cast<agg::int8u>(src >> 16),
        static_cast<agg::int8u>(src >> 8), static_cast<agg::int8u>(src), alpha);
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

} // namespace display
