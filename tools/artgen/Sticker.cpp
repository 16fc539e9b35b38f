/*
 * Keeps colour and coverage in two bitmaps of equal size and merges them at the end. Drawing
 * touches only the colour layer, so the outline given at the start alone decides the final alpha.
 */
#include "Sticker.h"

#include "platform/display/BitMap.h"

#include <new>

namespace artgen {

std::unique_ptr<display::BitMap> newBitMap(int width, int height)
{
    auto bitMap = display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
    if (!bitMap)
        throw std::bad_alloc();
    return bitMap;
}

Sticker::Sticker(int width, int height, const Shape& outline, Rgb rim)
    : m_colour(newBitMap(width, height))
    , m_coverage(newBitMap(width, height))
    , m_painter(*m_colour)
{
    m_painter.clear(rim);
    Painter(*m_coverage).fill(outline, {255, 255, 255});
}

// Call once, after all drawing: it gives the colour layer away, and painter() and colour() must
// not be used afterwards.
std::unique_ptr<display::BitMap> Sticker::finish()
{
    for (int y = 0; y < m_colour->height(); ++y) {
        uint32_t* row = m_colour->pixelRow(y);
        const uint32_t* cover = m_coverage->pixelRow(y);
        for (int x = 0; x < m_colour->width(); ++x) {
            const uint32_t alpha = cover[x] >> 24;
            row[x] = alpha ? alpha << 24 | (row[x] & 0xFFFFFF) : 0;
        }
    }
    return std::move(m_colour);
}

} // namespace artgen
