#include "Text.h"

#include "platform/display/FontEngine.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"

#include <stdexcept>

namespace artgen {

FontHandle::FontHandle(const char* name, uint16_t size)
{
    display::TextAttr attr;
    attr.ta_Name = name;
    attr.ta_YSize = size;
    attr.ta_Flags = display::FPF_DESIGNED;
    m_font = display::openDiskFont(attr);
    if (!m_font)
        throw std::runtime_error(std::string("cannot open the font ") + name);
}

FontHandle::~FontHandle()
{
    display::closeFont(m_font);
}

int FontHandle::width(const std::string& text) const
{
    return m_font->textLength(text.data(), static_cast<uint32_t>(text.size()));
}

int FontHandle::height() const
{
    return m_font->ySize();
}

void writeText(display::BitMap& bitMap, const FontHandle& font, int x, int y, const std::string& text, Rgb colour)
{
    display::RastPort rastPort;
    rastPort.bitMap = &bitMap;
    rastPort.setAPenColor(0xFF000000u | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b);
    rastPort.setDrMd(display::JAM1);
    rastPort.setFont(&font.font());
    rastPort.move(static_cast<int16_t>(x), static_cast<int16_t>(y + font.font().baseline()));
    rastPort.text(text.data(), static_cast<uint32_t>(text.size()));
}

} // namespace artgen
