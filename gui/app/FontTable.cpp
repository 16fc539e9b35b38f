/*
 * Opens a fixed list of fonts by name and size and hands them out by index. A row's place in FONTS
 * is the font's number, so reordering the rows changes what callers get.
 */
#include "FontTable.h"

#include "gui/toolkit/Font.h"

#include <cstdint>

namespace {

struct FontRow {
    const char* name;
    uint16_t size;
};

constexpr const char* SANS = "DejaVu Sans.font";
constexpr const char* SANS_BOLD = "DejaVu Sans Bold.font";

constexpr FontRow FONTS[FontTable::FONT_COUNT] = {
    {SANS, 14}, {"DejaVu Serif Bold.font", 24}, {SANS, 14}, {SANS_BOLD, 14}, {"DejaVu Sans Condensed.font", 12},
    {SANS, 16}, {SANS, 14}, {SANS, 24}, {SANS_BOLD, 12}, {SANS, 12}, {SANS, 12}, {SANS, 12}, {SANS_BOLD, 16},
};

} // namespace

FontTable::FontTable()
{
    for (int i = 0; i < FONT_COUNT; ++i)
        m_fonts[i] = std::make_unique<Font>(FONTS[i].name, FONTS[i].size);
}

FontTable::~FontTable()
{
    // Closes from index 0 up; left to itself the array would destroy its last font first.
    for (auto& font : m_fonts)
        font.reset();
}
