#pragma once

// A picture with alpha, drawn opaque and then cut out along its outline: each pixel keeps the
// colour drawn there and takes the outline's coverage as its alpha. So the anti-aliased rim keeps
// its own colour instead of fading to black, and every pixel outside is 0 in all four channels.

#include "Painter.h"

#include <memory>

namespace artgen {

class Sticker {
public:
    // The colour layer starts in the rim colour, which shows where the outline's edge is cut.
    Sticker(int width, int height, const Shape& outline, Rgb rim);

    Painter& painter() noexcept { return m_painter; }
    // The colour layer, for drawing text into it.
    display::BitMap& colour() noexcept { return *m_colour; }
    std::unique_ptr<display::BitMap> finish();

private:
    std::unique_ptr<display::BitMap> m_colour;
    std::unique_ptr<display::BitMap> m_coverage;
    Painter m_painter;
};

// A cleared 32-bit bitmap; throws std::bad_alloc.
std::unique_ptr<display::BitMap> newBitMap(int width, int height);

} // namespace artgen
