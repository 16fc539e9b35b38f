#pragma once

// Words set in the DejaVu faces through the layer's text engine.

#include "Painter.h"

#include <string>

namespace display {
class BitMap;
class TextFont;
}

namespace artgen {

// An opened disk font, closed again at the end.
class FontHandle {
public:
    // Throws std::runtime_error when the face is not there.
    FontHandle(const char* name, uint16_t size);
    ~FontHandle();
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;

    display::TextFont& font() const noexcept { return *m_font; }
    int width(const std::string& text) const;
    int height() const;

private:
    display::TextFont* m_font;
};

// Writes the text with its line's top-left corner at (x, y), blended over what is there.
void writeText(display::BitMap& bitMap, const FontHandle& font, int x, int y, const std::string& text, Rgb colour);

} // namespace artgen
