#pragma once

// Copying a rectangle of pixels from one bitmap to another, to a RastPort (through its layer) or
// within one bitmap. The rectangle is clipped to the source and to the destination, so nothing is
// read or written outside either.

#include <cstdint>

namespace display {

class BitMap;
struct RastPort;

constexpr int32_t BLIT_DONE = -1;
constexpr int32_t BLIT_REFUSED = 0;

struct BlitArgs {
    const BitMap* source = nullptr;
    int32_t srcX = 0;
    int32_t srcY = 0;
    // The destination: a bitmap (in its own coordinates) or a RastPort (in its coordinates,
    // confined to its layer); exactly one of the two.
    BitMap* dest = nullptr;
    RastPort* destRastPort = nullptr;
    int32_t destX = 0;
    int32_t destY = 0;
    int32_t width = 0;
    int32_t height = 0;
    // 32-bit sources are blended over the destination by their alpha instead of copied.
    bool useSrcAlpha = false;
    // One bit per source pixel, most significant first, rows of ((source width + 15) / 16) * 2
    // bytes: only pixels whose bit is set are drawn. Null: every pixel.
    const uint8_t* maskPlane = nullptr;
    // A plain copy of 32-bit pixels writes, and reports drawn to the layer, only the pixels
    // that differ from the source, as bands of rows (changed rows at most 16 apart are one
    // band), each as narrow as its changes: a picture drawn again with little changed shows
    // again only where it changed.
    bool changesOnly = false;
};

// BLIT_DONE when the blit was carried out (also when clipping left nothing to draw). BLIT_REFUSED
// without a source or with other than one destination, for a negative size, and from 32-bit pixels
// to pens. Pens reach 32-bit pixels through the destination's screen colours; a source that
// overlaps its destination reads as it was before the blit.
int32_t bltBitMap(const BlitArgs& args);

} // namespace display
