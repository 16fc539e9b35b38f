#include "RastPort.h"

#include "BitMap.h"
#include "ColorMap.h"
#include "DrawTarget.h"
#include "Layer.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace display {

namespace {

void putPixel(BitMap& bitMap, int x, int y, uint32_t value) noexcept
{
    if (bitMap.format() == BitMap::Format::Argb32)
        bitMap.pixelRow(y)[x] = value;
    else
        bitMap.penRow(y)[x] = static_cast<uint8_t>(value) & bitMap.penMask();
}

void fillSpan(BitMap& bitMap, int y, int minX, int maxX, uint32_t value) noexcept
{
    if (bitMap.format() == BitMap::Format::Argb32)
        std::fill(bitMap.pixelRow(y) + minX, bitMap.pixelRow(y) + maxX + 1, value);
    else
        std::fill(bitMap.penRow(y) + minX, bitMap.penRow(y) + maxX + 1,
            static_cast<uint8_t>(value) & bitMap.penMask());
}

} // namespace

DrawTarget drawTarget(const RastPort& rastPort) noexcept
{
    DrawTarget target;
    if (!rastPort.bitMap)
        return target;
    target.bitMap = rastPort.bitMap;
    target.clip = {0, 0, rastPort.bitMap->width() - 1, rastPort.bitMap->height() - 1};
    if (rastPort.layer) {
        target.originX = rastPort.layer->bounds.minX;
        target.originY = rastPort.layer->bounds.minY;
        target.clip = target.clip.intersection(rastPort.layer->bounds);
    }
    return target;
}

std::unique_ptr<uint8_t[]> allocRaster(int width, int height)
{
    if (width < 1 || height < 1 || width > MAX_BITMAP_SIZE || height > MAX_BITMAP_SIZE)
        return nullptr;
    const size_t bytesPerRow = static_cast<size_t>((width + 15) >> 4) * 2;
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytesPerRow * height]());
}

void initTmpRas(TmpRas& tmpRas, uint8_t* buffer, uint32_t size) noexcept
{
    tmpRas = {buffer, size};
}

void initArea(AreaInfo& areaInfo, void* buffer, int16_t maxVectors) noexcept
{
    areaInfo = {buffer, maxVectors};
}

void RastPort::setAPen(uint32_t pen) noexcept
{
    m_aPen = static_cast<uint8_t>(pen);
    m_aPenIsColor = false;
}

void RastPort::setBPen(uint32_t pen) noexcept
{
    m_bPen = static_cast<uint8_t>(pen);
}

void RastPort::setABPenDrMd(uint32_t aPen, uint32_t bPen, uint8_t mode) noexcept
{
    setAPen(aPen);
    setBPen(bPen);
    setDrMd(mode);
}

void RastPort::setAPenColor(uint32_t argb) noexcept
{
    m_aPenColor = argb;
    m_aPenIsColor = true;
}

void RastPort::setAfPt(const uint16_t* pattern, uint8_t power) noexcept
{
    m_pattern = power <= MAX_PATTERN_POWER ? pattern : nullptr;
    m_patternPower = power;
}

void RastPort::move(int16_t x, int16_t y) noexcept
{
    m_penX = x;
    m_penY = y;
}

uint32_t RastPort::aPenArgb() const noexcept
{
    if (m_aPenIsColor)
        return m_aPenColor;
    return bitMap ? penColor(*bitMap, m_aPen) : 0xFF000000;
}

RastPort::Ink RastPort::aInk() const noexcept
{
    if (bitMap && bitMap->format() == BitMap::Format::Pens)
        return {!m_aPenIsColor, m_aPen}; // a packed colour has no pen to stand for it
    return {true, aPenArgb()};
}

RastPort::Ink RastPort::bInk() const noexcept
{
    if (m_drawMode != JAM2)
        return {false, 0};
    if (bitMap && bitMap->format() == BitMap::Format::Pens)
        return {true, m_bPen};
    return {true, bitMap ? penColor(*bitMap, m_bPen) : 0xFF000000};
}

bool RastPort::patternBit(int x, int y) const noexcept
{
    if (!m_pattern)
        return true;
    const uint16_t row = m_pattern[y & ((1 << m_patternPower) - 1)];
    return row & (0x8000 >> (x & 15));
}

void RastPort::draw(int16_t x, int16_t y) noexcept
{
    const DrawTarget target = drawTarget(*this);
    const Ink ink = aInk();
    int px = m_penX, py = m_penY;
    move(x, y);
    if (!target.bitMap || !ink.shown)
        return;
    // Bresenham over both ends.
    const int dx = std::abs(x - px), dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
    for (int error = dx + dy;;) {
        const int bx = target.originX + px, by = target.originY + py;
        if (target.clip.contains(bx, by))
            putPixel(*target.bitMap, bx, by, ink.value);
        if (px == x && py == y)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
}

void RastPort::rectFill(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY) noexcept
{
    const DrawTarget target = drawTarget(*this);
    if (!target.bitMap)
        return;
    const Bounds area
        = Bounds{target.originX + minX, target.originY + minY, target.originX + maxX, target.originY + maxY}
              .intersection(target.clip);
    const Ink set = aInk(), gap = m_pattern ? bInk() : set;
    if (area.isEmpty())
        return;
    if (!m_pattern) {
        for (int y = area.minY; set.shown && y <= area.maxY; ++y)
            fillSpan(*target.bitMap, y, area.minX, area.maxX, set.value);
        return;
    }
    for (int y = area.minY; y <= area.maxY; ++y)
        for (int x = area.minX; x <= area.maxX; ++x) {
            const Ink& ink = patternBit(x, y) ? set : gap;
            if (ink.shown)
                putPixel(*target.bitMap, x, y, ink.value);
        }
}

uint32_t RastPort::readPixel(int16_t x, int16_t y) const noexcept
{
    const DrawTarget target = drawTarget(*this);
    const int bx = target.originX + x, by = target.originY + y;
    if (!target.bitMap || !target.clip.contains(bx, by))
        return 0;
    if (target.bitMap->format() == BitMap::Format::Argb32)
        return target.bitMap->pixelRow(by)[bx];
    return penColor(*target.bitMap, target.bitMap->penRow(by)[bx]);
}

} // namespace display
