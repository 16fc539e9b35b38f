#include "Color.h"

#include "platform/display/ColorMap.h"
#include "platform/ui/intuition/Graphics.h"

#include <new>

namespace {

// An 8-bit gun repeated in all four bytes, as the colour map takes guns.
uint32_t gun32(uint8_t value) noexcept
{
    return value * 0x01010101u;
}

// A 4-bit gun widened to 8 bits: 0xF becomes 0xFF.
uint8_t widen(uint16_t rgb4, int shift) noexcept
{
    return static_cast<uint8_t>((rgb4 >> shift & 0xF) * 17);
}

} // namespace

Color::Color(display::ColorMap* colorMap, uint8_t red, uint8_t green, uint8_t blue)
    : m_colorMap(colorMap)
{
    const int pen = ui::obtainBestPen(*colorMap, gun32(red), gun32(green), gun32(blue));
    if (pen < 0)
        throw std::bad_alloc();
    m_pen = pen;
    setGuns(red, green, blue);
}

Color::Color(const display::ColorMap* colorMap, int32_t pen) noexcept
    : m_pen(pen)
{
    const uint16_t rgb4 = colorMap->getRGB4(pen);
    setGuns(widen(rgb4, 8), widen(rgb4, 4), widen(rgb4, 0));
}

Color::~Color()
{
    if (m_colorMap)
        ui::releasePen(*m_colorMap, m_pen);
}

void Color::setGuns(uint8_t red, uint8_t green, uint8_t blue) noexcept
{
    m_red = red / 255.0;
    m_green = green / 255.0;
    m_blue = blue / 255.0;
    m_argb = 0xFF000000u | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}
