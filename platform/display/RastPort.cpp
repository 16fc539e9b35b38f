/*
 * Draws lines, rectangles and text into a bitmap of pens or of 32-bit pixels. A drawing call gets
 * the bitmap, origin and clip from drawTarget, turns its pens into inks whose values suit the
 * bitmap's format, and writes only inside the clip. What it may have touched is reported for the
 * layer through noteDrawn. Pens, mode, pattern, font and position stay in the RastPort between
 * calls.
 */
#include "RastPort.h"

#include "BitMap.h"
#include "Blend.h"
#include "ColorMap.h"
#include "DrawTarget.h"
#include "Layer.h"
#include "TextFont.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace display {

namespace {

// Does no bounds check: the caller must have clipped x and y to the bitmap. On a pen bitmap the
// value is cut to the bits in the pen mask.
void putPixel(BitMap& bitMap, int x, int y, uint32_t value) noexcept
{
    if (bitMap.format() == BitMap::Format::Argb32)
        bitMap.pixelRow(y)[x] = value;
    else
        bitMap.penRow(y)[x] = static_cast<uint8_t>(value) & bitMap.penMask();
}

// Both ends are inclusive, hence the + 1. The caller must pass minX <= maxX, since std::fill needs
// an ordered range.
void fillSpan(BitMap& bitMap, int y, int minX, int maxX, uint32_t value) noexcept
{
    if (bitMap.format() == BitMap::Format::Argb32)
        std::fill(bitMap.pixelRow(y) + minX, bitMap.pixelRow(y) + maxX + 1, value);
    else
        std::fill(bitMap.penRow(y) + minX, bitMap.penRow(y) + maxX + 1,
            static_cast<uint8_t>(value) & bitMap.penMask());
}

// An area empty in y draws nothing, but one empty in x would reach fillSpan reversed, so callers
// test isEmpty first.
void fillArea(BitMap& bitMap, const Bounds& area, uint32_t value) noexcept
{
    for (int y = area.minY; y <= area.maxY; ++y)
        fillSpan(bitMap, y, area.minX, area.maxX, value);
}

// Coverage of the A pen: on 32-bit pixels the pen's colour blended by coverage times its alpha,
// on pens the pen where the glyph covers at least half the pixel.
void coverPixel(BitMap& bitMap, int x, int y, uint8_t coverage, uint32_t value) noexcept
{
    if (bitMap.format() == BitMap::Format::Pens) {
        if (coverage >= 0x80)
            putPixel(bitMap, x, y, value);
        return;
    }
    // The product is scaled back to 0..255: coverage 128 with a pen alpha of 255 gives 128, and
    // with a pen alpha of 0 the pixel's blend weight is 0.
    const auto alpha = agg::rgba8::multiply(coverage, static_cast<agg::int8u>(value >> 24));
    uint32_t& pixel = bitMap.pixelRow(y)[x];
    pixel = blendOver(pixel, uint32_t{alpha} << 24 | (value & 0xFFFFFF));
}

void drawGlyph(
    const DrawTarget& target, const TextFont::Glyph& glyph, int left, int top, uint32_t value) noexcept
{
    const Bounds area
        = Bounds{left, top, left + glyph.width - 1, top + glyph.height - 1}.intersection(target.clip);
    // The loops run over the clipped area, but coverage is indexed from the unclipped left and
    // top. A glyph at left -3, clipped at 0, thus starts with its column 3.
    for (int y = area.minY; y <= area.maxY; ++y)
        for (int x = area.minX; x <= area.maxX; ++x)
            if (const uint8_t coverage
                = glyph.coverage[static_cast<size_t>(y - top) * glyph.width + (x - left)])
                coverPixel(*target.bitMap, x, y, coverage, value);
}

// How far glyph ink may reach out of a text's line box.
constexpr int TEXT_INK_SPILL = 4;

} // namespace

// The clip is in bitmap coordinates: the bitmap's own area, cut by the layer's bounds and then by
// the layer's clip if it has one. Callers add the origin to their coordinates before comparing:
// with a layer at (10, 20), point (3, 4) becomes (13, 24). Without a bitmap the default target
// comes back, and callers test its bitMap before drawing.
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
        if (rastPort.layer->clip)
            target.clip = target.clip.intersection(*rastPort.layer->clip);
    }
    return target;
}

std::unique_ptr<uint8_t[]> allocRaster(int width, int height)
{
    if (width < 1 || height < 1 || width > MAX_BITMAP_SIZE || height > MAX_BITMAP_SIZE)
        return nullptr;
    // Rounds the width up to whole 16-bit words: 17 pixels give (17 + 15) >> 4 = 2 words, so 4
    // bytes a row.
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
    // A power out of range drops the pattern, so fills turn solid. patternBit tests the pointer
    // before it shifts by the power, so the stored power is then not used. The rows are not copied
    // and must outlive their use here.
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

// The value is a pen number for a pen bitmap and a pixel word otherwise, so putPixel and fillSpan
// can store it without knowing which pen it came from.
RastPort::Ink RastPort::aInk() const noexcept
{
    if (bitMap && bitMap->format() == BitMap::Format::Pens)
        return {!m_aPenIsColor, m_aPen}; // a packed colour has no pen to stand for it
    return {true, aPenArgb()};
}

RastPort::Ink RastPort::bInk() const noexcept
{
    // A mode other than JAM2 hides the B pen, which leaves pattern gaps and the ground behind text
    // untouched.
    if (m_drawMode != JAM2)
        return {false, 0};
    if (bitMap && bitMap->format() == BitMap::Format::Pens)
        return {true, m_bPen};
    return {true, bitMap ? penColor(*bitMap, m_bPen) : 0xFF000000};
}

// Takes bitmap coordinates, not the layer's, so patterns of adjoining fills line up. The row wraps
// at 1 << power and the column at 16, leftmost pixel in the top bit: with power 3, (18, 10) reads
// row 2 and tests 0x8000 >> 2 = 0x2000.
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
    // The start is saved before move overwrites it, and the move comes before the early return, so
    // the position advances even when nothing can be drawn.
    int px = m_penX, py = m_penY;
    move(x, y);
    if (!target.bitMap || !ink.shown)
        return;
    // The line's whole bounding box is noted, before any clipping; min and max order the corners,
    // as the line may run in any direction.
    noteDrawn(layer, {target.originX + std::min<int>(px, x), target.originY + std::min<int>(py, y),
                         target.originX + std::max<int>(px, x), target.originY + std::max<int>(py, y)});
    // Bresenham over both ends.
    const int dx = std::abs(x - px), dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and error starts at 2; the pixels are (0, 0), (1,
    // 0), (2, 1), (3, 1).
    for (int error = dx + dy;;) {
        const int bx = target.originX + px, by = target.originY + py;
        // Clipping is per pixel and leaves the error term alone, so a partly hidden line keeps the
        // same pixels where it is visible.
        if (target.clip.contains(bx, by))
            putPixel(*target.bitMap, bx, by, ink.value);
        // Tested after plotting and before stepping, so the end pixel is drawn and a line of zero
        // length gives one pixel.
        if (px == x && py == y)
            return;
        // Taken once before both tests: each must judge the old error, and when both pass the step
        // is diagonal.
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
    // Without a pattern there are no gaps, so the B pen is not looked up.
    const Ink set = aInk(), gap = m_pattern ? bInk() : set;
    if (area.isEmpty())
        return;
    noteDrawn(layer, area);
    if (!m_pattern) {
        if (set.shown)
            fillArea(*target.bitMap, area, set.value);
        return;
    }
    for (int y = area.minY; y <= area.maxY; ++y)
        for (int x = area.minX; x <= area.maxX; ++x) {
            // An ink that is not shown skips the pixel, so what was there stays visible through
            // the gaps.
            const Ink& ink = patternBit(x, y) ? set : gap;
            if (ink.shown)
                putPixel(*target.bitMap, x, y, ink.value);
        }
}

uint16_t RastPort::txHeight() const noexcept
{
    return m_font ? m_font->ySize() : 0;
}

uint16_t RastPort::txBaseline() const noexcept
{
    return m_font ? m_font->baseline() : 0;
}

int RastPort::textLength(const char* string, uint32_t count) const noexcept
{
    return m_font ? m_font->textLength(string, count) : 0;
}

// Needs a font, which text has checked. It leaves the pen position alone; text moves it
// afterwards.
void RastPort::drawGlyphs(const DrawTarget& target, const char* string, uint32_t count) const noexcept
{
    const Ink ink = aInk();
    int x = target.originX + m_penX;
    const int baseline = target.originY + m_penY;
    for (uint32_t i = 0; i < count; ++i) {
        // The cast keeps bytes from 0x80 up as codes 128 to 255 where char is signed.
        const TextFont::Glyph& glyph = m_font->glyph(static_cast<uint8_t>(string[i]));
        if (ink.shown)
            drawGlyph(target, glyph, x + glyph.left, baseline - glyph.top, ink.value);
        x += glyph.advance;
    }
}

void RastPort::text(const char* string, uint32_t count) noexcept
{
    if (!m_font)
        return;
    // Sums the same advances that drawGlyphs steps by, so the new pen position is where the last
    // glyph's advance ended.
    const int length = m_font->textLength(string, count);
    const DrawTarget target = drawTarget(*this);
    if (target.bitMap) {
        const Ink ground = bInk();
        // The pen's y is the baseline, so the box starts above it: y 20 with baseline 12 and ySize
        // 16 covers rows 8 to 23.
        const int left = target.originX + m_penX, top = target.originY + m_penY - m_font->baseline();
        const Bounds box
            = Bounds{left, top, left + length - 1, top + m_font->ySize() - 1}.intersection(target.clip);
        // The ground must be filled before the glyphs, which blend over it; filling later would
        // erase them.
        if (ground.shown && !box.isEmpty())
            fillArea(*target.bitMap, box, ground.value);
        drawGlyphs(target, string, count);
        // Ink may reach a few pixels beyond the line box.
        noteDrawn(layer, {left - TEXT_INK_SPILL, top - TEXT_INK_SPILL, left + length - 1 + TEXT_INK_SPILL,
                             top + m_font->ySize() - 1 + TEXT_INK_SPILL});
    }
    move(static_cast<int16_t>(m_penX + length), m_penY);
}

uint32_t RastPort::readPixel(int16_t x, int16_t y) const noexcept
{
    const DrawTarget target = drawTarget(*this);
    const int bx = target.originX + x, by = target.originY + y;
    // The clip lies within the bitmap, so this test also keeps the row access in range. A 0 can
    // equally be the word of a clear black pixel.
    if (!target.bitMap || !target.clip.contains(bx, by))
        return 0;
    if (target.bitMap->format() == BitMap::Format::Argb32)
        return target.bitMap->pixelRow(by)[bx];
    return penColor(*target.bitMap, target.bitMap->penRow(by)[bx]);
}

} // namespace display
