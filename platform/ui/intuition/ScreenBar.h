#pragma once

// The screen bar: the screen's title on the bar's ground across the top of the screen, a trim
// line below it. Its height follows the screen's font, so windows start just below it.

#include <memory>
#include <string>

namespace display {
class BitMap;
class ColorMap;
class TextFont;
} // namespace display

namespace ui::detail {

constexpr int BAR_TITLE_LEFT = 4;

// The bar's ground: the font's line height and two pixels above and below.
int screenBarHeight(const display::TextFont& font) noexcept;

// The bar of a screen that wide, its ground and the trim line below it, in the screen's pens;
// null when there is no memory.
std::unique_ptr<display::BitMap> drawScreenBar(
    int width, const std::string& title, display::TextFont& font, display::ColorMap& colorMap);

} // namespace ui::detail
