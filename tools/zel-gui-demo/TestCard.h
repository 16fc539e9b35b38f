#pragma once

// The test card: one picture that shows every way the display layer draws (pens and palette,
// area patterns, lines, AGG shapes, each kind of blit), the same on every run.

#include <memory>

namespace display {
class BitMap;
class ColorMap;
} // namespace display

namespace demo {

constexpr int TESTCARD_WIDTH = 320;
constexpr int TESTCARD_HEIGHT = 240;

// Loads the card's palette into colorMap (which the card's bitmap then belongs to) and draws the
// card. Throws std::bad_alloc.
std::unique_ptr<display::BitMap> drawTestCard(display::ColorMap& colorMap);

} // namespace demo
