#pragma once

// An open font of one face and size: its line metrics and its glyphs, rendered on first use.
// Text is ISO-8859-1: a byte is its code point. The size is the line height: the em is scaled so
// that the face's ascender and descender span it, and the baseline sits at the scaled ascender.

#include <cstdint>
#include <vector>

struct FT_FaceRec_;

namespace display {

class TextFont {
public:
    // 8-bit coverage of one character, placed from the pen position on the baseline.
    struct Glyph {
        int left = 0; // from the pen position to the first column
        int top = 0; // from the baseline up to the first row
        int width = 0;
        int height = 0;
        int advance = 0; // whole pixels
        std::vector<uint8_t> coverage; // width * height, row by row
    };

    // Takes the face, already sized for ySize.
    TextFont(FT_FaceRec_* face, uint16_t ySize, uint16_t baseline) noexcept;
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    uint16_t ySize() const noexcept { return m_ySize; }
    uint16_t baseline() const noexcept { return m_baseline; }

    // The character's glyph; control codes (0-31, 127-159), characters the face lacks and glyphs
    // that cannot be made are empty and advance 0.
    const Glyph& glyph(uint8_t code) noexcept;
    // The sum of the characters' advances (no kerning), which is what drawing them advances.
    int textLength(const char* text, uint32_t count) noexcept;

private:
    Glyph render(uint8_t code) const;

    FT_FaceRec_* m_face;
    uint16_t m_ySize;
    uint16_t m_baseline;
    std::vector<Glyph> m_glyphs;
    std::vector<bool> m_rendered;
};

} // namespace display
