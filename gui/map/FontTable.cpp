#include "FontTable.h"

#include "gui/toolkit/Font.h"

#include <cstdint>

namespace {

struct FontSpec {
    const char* name; // lives as long as the program, as Font and font_not_found need
    uint16_t size;    // the line height in pixels
};

constexpr const char* SANS = "DejaVu Sans.font";
constexpr const char* SANS_BOLD = "DejaVu Sans Bold.font";
constexpr const char* SANS_CONDENSED = "DejaVu Sans Condensed.font";
constexpr const char* SERIF_BOLD = "DejaVu Serif Bold.font";

constexpr FontSpec FONTS[FontTable::SIZE] = {
    {SANS, 14},           // 0 the screen's font
    {SERIF_BOLD, 24},     // 1 tool bar
    {SANS, 14},           // 2 tool bar
    {SANS_BOLD, 14},      // 3 count of a marker
    {SANS_CONDENSED, 12}, // 4 moves left of a mobilized marker
    {SANS, 16},           // 5 deployment chooser
    {SANS, 14},           // 6 the dialogs
    {SANS, 24},           // 7 game over
    {SANS_BOLD, 12},      // 8 value badges
    {SANS, 12},           // 9 territory names
    {SANS, 12},           // 10 battle boards and reports
    {SANS, 12},           // 11 tool bar and move tools
    {SANS_BOLD, 16},      // 12 count of the move size handle
};

} // namespace

FontTable::FontTable()
{
    try {
        for (std::size_t i = 0; i < SIZE; ++i)
            m_fonts[i] = std::make_unique<Font>(FONTS[i].name, FONTS[i].size);
    } catch (...) {
        close();
        throw;
    }
}

FontTable::~FontTable()
{
    close();
}

void FontTable::close() noexcept
{
    for (std::unique_ptr<Font>& font : m_fonts)
        font.reset();
}
