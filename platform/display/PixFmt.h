#pragma once

// The one pixel format of the layer: a native 32-bit word 0xAARRGGBB, not premultiplied. On this
// little-endian machine its bytes in memory are B, G, R, A, which is what AGG's bgra32 format
// draws; every AGG drawing into a bitmap goes through this typedef.

#include <agg_pixfmt_rgba.h>

#include <bit>

namespace display {

static_assert(std::endian::native == std::endian::little, "pixels are stored as B, G, R, A bytes");

using PixFmt = agg::pixfmt_bgra32;

} // namespace display
