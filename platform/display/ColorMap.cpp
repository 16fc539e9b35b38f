/*
 * Keeps the colour, role and number of users of each pen, and a list of screen colour maps that
 * gives pens a colour on bitmaps without a map of their own. Obtaining a pen raises its count and
 * releasing lowers it, so the two must be paired. The list holds plain pointers and owns nothing:
 * a map has to be removed before it is destroyed.
 */
#include "ColorMap.h"

#include "BitMap.h"

#include <algorithm>
#include <vector>

namespace display {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

std::vector<ColorMap*> s_screenColorMaps;

uint32_t packGuns(uint32_t red, uint32_t green, uint32_t blue) noexcept
{
    // The top byte of each gun is kept: red 0x12345678 adds 0x120000.
    return (red >> 24) << 16 | (green >> 24) << 8 | blue >> 24;
}

bool inRange(int pen) noexcept
{
    return pen >= 0 && pen < PEN_COUNT;
}

} // namespace

ColorMap::ColorMap() noexcept
{
    for (int pen = 0; pen < FIRST_FREE_PEN; ++pen)
        m_pens[pen].use = pen < PALETTE_PENS ? Use::Palette : Use::Fixed;
}

void ColorMap::loadRGB32(const uint32_t* table) noexcept
{
    for (;;) {
        const uint32_t count = *table >> 16;
        const uint32_t first = *table & 0xFFFF;
        ++table;
        if (count == 0)
            return;
        // The table moves on by three guns even for a skipped pen, otherwise the next run's header
        // would be misread.
        for (uint32_t i = 0; i < count; ++i, table += 3)
            if (first + i < PEN_COUNT)
                setRGB32(static_cast<int>(first + i), table[0], table[1], table[2]);
    }
}

void ColorMap::setRGB32(int pen, uint32_t red, uint32_t green, uint32_t blue) noexcept
{
    if (inRange(pen))
        m_pens[pen].rgb = packGuns(red, green, blue);
}

uint16_t ColorMap::getRGB4(int pen) const noexcept
{
    if (!inRange(pen))
        return 0;
    const uint32_t rgb = m_pens[pen].rgb;
    // 0x12AB34 gives 0x1A3.
    return static_cast<uint16_t>((rgb >> 20 & 0xF) << 8 | (rgb >> 12 & 0xF) << 4 | (rgb >> 4 & 0xF));
}

uint32_t ColorMap::argb(uint32_t pen) const noexcept
{
    return OPAQUE_BLACK | m_pens[pen & 0xFF].rgb;
}

int ColorMap::obtainBestPen(uint32_t red, uint32_t green, uint32_t blue) noexcept
{
    const uint32_t rgb = packGuns(red, green, blue);
    auto shared = std::find_if(m_pens.begin(), m_pens.end(), [rgb](const Pen& pen) {
        return pen.rgb == rgb && (pen.use == Use::Palette || pen.use == Use::Obtained);
    });
    // No pen has the colour yet, so a free one is taken; fixed pens are never shared, even when
    // their colour matches.
    if (shared == m_pens.end())
        shared = std::find_if(m_pens.begin() + FIRST_FREE_PEN, m_pens.end(),
            [](const Pen& pen) { return pen.use == Use::Free; });
    if (shared == m_pens.end())
        return -1;
    if (shared->use == Use::Free)
        *shared = Pen{rgb, Use::Obtained, 0};
    ++shared->users;
    return static_cast<int>(shared - m_pens.begin());
}

void ColorMap::releasePen(int pen) noexcept
{
    if (!inRange(pen) || m_pens[pen].users == 0)
        return;
    // A palette pen stays a palette pen at count 0; only an obtained one becomes free again.
    if (--m_pens[pen].users == 0 && m_pens[pen].use == Use::Obtained)
        m_pens[pen].use = Use::Free;
}

void addScreenColorMap(ColorMap* colorMap)
{
    s_screenColorMaps.push_back(colorMap);
}

void removeScreenColorMap(ColorMap* colorMap) noexcept
{
    std::erase(s_screenColorMaps, colorMap);
}

const ColorMap* penColorMap(const BitMap& bitMap) noexcept
{
    if (bitMap.colorMap())
        return bitMap.colorMap();
    return s_screenColorMaps.empty() ? nullptr : s_screenColorMaps.back();
}

uint32_t penColor(const BitMap& bitMap, uint32_t pen) noexcept
{
    const ColorMap* colorMap = penColorMap(bitMap);
    return colorMap ? colorMap->argb(pen) : OPAQUE_BLACK;
}

} // namespace display
