/*
 * Measures and draws a line of text through the font's text face. writeText builds a fresh
 * RastPort on each call, so no pen, mode or font carries over.
 */
#include "Text.h"

#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"

namespace artgen {

int textWidth(const Font& font, const std::string& text)
{
    return font.getTextFont()->textLength(text.data(), static_cast<uint32_t>(text.size()));
}

int lineHeight(const Font& font)
{
    return font.getTextFont()->ySize();
}

void writeText(display::BitMap& bitMap, const Font& font, int x, int y, const std::string& text, Rgb colour)
{
    display::RastPort rastPort;
    rastPort.bitMap = &bitMap;
    rastPort.setAPenColor(0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b);
    rastPort.setDrMd(display::JAM1);
    rastPort.setFont(font.getTextFont());
    // Text is set from its baseline, so adding the baseline makes y the top of the line.
    rastPort.move(static_cast<int16_t>(x), static_cast<int16_t>(y + font.getTextFont()->baseline()));
    rastPort.text(text.data(), static_cast<uint32_t>(text.size()));
}

} // namespace artgen
