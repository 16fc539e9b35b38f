/*
 * Turns the characters of one FreeType face into coverage bitmaps and keeps them for reuse.
 * Measuring and drawing both go through glyph(), which calls render() for a code it does not hold
 * yet, so widths and drawn positions rest on the same advances.
 */
#include "TextFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <new>

namespace display {

namespace {

constexpr int CODES = 256;

bool isControl(uint8_t code) noexcept
{
    return code < 32 || (code >= 127 && code < 160);
}

int wholePixels(FT_Pos value) noexcept
{
    // FreeType counts in 64ths of a pixel; adding 32 rounds to the nearest: 95 gives 1, 100 gives
    // 2.
    return static_cast<int>((value + 32) >> 6);
}

} // namespace

TextFont::TextFont(FT_FaceRec_* face, uint16_t ySize, uint16_t baseline) noexcept
    : m_face(face)
    , m_ySize(ySize)
    , m_baseline(baseline)
{
}

TextFont::~TextFont()
{
    // The font owns the face, so the FreeType library it came from must still be open here.
    FT_Done_Face(m_face);
}

TextFont::Glyph TextFont::render(uint8_t code) const
{
    Glyph glyph;
    if (isControl(code))
        return glyph;
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    if (index == 0 || FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_LIGHT) != 0)
        return glyph;
    FT_GlyphSlot slot = m_face->glyph;
    glyph.advance = wholePixels(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    // Copied row by row because FreeType's pitch may differ from the width, while coverage is
    // packed without gaps.
    for (int y = 0; y < glyph.height; ++y)
        std::memcpy(glyph.coverage.data() + static_cast<size_t>(y) * glyph.width,
            bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, static_cast<size_t>(glyph.width));
    return glyph;
}

const TextFont::Glyph& TextFont::glyph(uint8_t code) noexcept
{
    static const Glyph NONE;
    try {
        // The table gets its full size once, so references handed out stay valid while other codes
        // are filled in.
        if (m_rendered.empty()) {
            m_glyphs.resize(CODES);
            m_rendered.resize(CODES);
        }
        if (!m_rendered[code]) {
            m_glyphs[code] = render(code);
            // Set only after render succeeded in storing: if memory runs out, the code is tried
            // again next time. Empty glyphs are marked too.
            m_rendered[code] = true;
        }
        return m_glyphs[code];
    } catch (const std::bad_alloc&) {
        return NONE;
    }
}

int TextFont::textLength(const char* text, uint32_t count) noexcept
{
    int length = 0;
    for (uint32_t i = 0; i < count; ++i)
        length += glyph(static_cast<uint8_t>(text[i])).advance;
    return length;
}

} // namespace display
