#pragma once

// Words set in the DejaVu faces through the layer's text engine.

#include "Painter.h"

#include "gui/toolkit/Font.h"

#include <string>

namespace display {
class BitMap;
}

namespace artgen {

// The width the text advances by, and the font's line height.
int textWidth(const Font& font, const std::string& text);
int lineHeight(const Font& font);

// Writes the text with its line's top-left corner at (x, y), blended over what is there.
void writeText(display::BitMap& bitMap, const Font& font, int x, int y, const std::string& text, Rgb colour);

} // namespace artgen
