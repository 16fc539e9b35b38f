/*
 * Carries a rectangle of pixels from a source bitmap into another bitmap or the layer of a
 * RastPort. bltBitMap settles the target, clips the region once and sets overlapping source rows
 * aside; the later steps rely on that and check no bounds again. The region is then drawn whole
 * or, for a plain 32-bit copy with changesOnly, as the parts where source and destination differ.
 * Either way drawPart writes the pixels first and then reports their area to the layer, if there
 * is one.
 */
#include "Blit.h"

#include "BitMap.h"
#include "Blend.h"
#include "ColorMap.h"
#include "DrawTarget.h"
#include "Layer.h"
#include "RastPort.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace display {

namespace {

using Format = BitMap::Format;

// A blit after clipping, in bitmap coordinates.
struct Region {
    // 64 bits wide, so that sums such as originX + destX or srcX + width cannot overflow for
    // arguments near the ends of the 32-bit range.
    int64_t srcX, srcY, destX, destY, width, height;
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Cuts one axis so that both runs lie inside their bounds.
void clipAxis(int64_t& src, int64_t& dest, int64_t& length, int srcMin, int srcMax, int destMin, int destMax)
{
    // Both runs lose the same number of leading pixels, so partners stay together: src -3 and dest
    // 5 with minima of 0 give a cut of 3, hence src 0 and dest 8.
    const int64_t cut = std::max({int64_t{0}, srcMin - src, destMin - dest});
    src += cut;
    dest += cut;
    // Comes out zero or negative when a run misses its bounds; Region::isEmpty takes that as
    // nothing to draw.
    length = std::min({length - cut, srcMax - src + 1, destMax - dest + 1});
}

// The origin is added before clipping because the target's clip is in bitmap coordinates, not in
// those of the RastPort.
Region clipRegion(const BlitArgs& args, const DrawTarget& target)
{
    const BitMap& source = *args.source;
    Region region{args.srcX, args.srcY, int64_t{target.originX} + args.destX,
        int64_t{target.originY} + args.destY, args.width, args.height};
    clipAxis(
        region.srcX, region.destX, region.width, 0, source.width() - 1, target.clip.minX, target.clip.maxX);
    clipAxis(
        region.srcY, region.destY, region.height, 0, source.height() - 1, target.clip.minY, target.clip.maxY);
    return region;
}

// first is the top left pixel of the region, not of the bitmap, so row 0 means the same for rows
// in the bitmap and rows in a copy.
struct Rows {
    const uint8_t* first;
    ptrdiff_t stride;
};

struct Mask {
    const uint8_t* plane;
    ptrdiff_t bytesPerRow;
    bool isSet(int64_t x, int64_t y) const
    {
        // Pixel 10 of a row is bit 0x80 >> 2 = 0x20 of byte 1.
        return !plane || plane[y * bytesPerRow + (x >> 3)] & (0x80 >> (x & 7));
    }
};

int bytesPerPixel(const BitMap& bitMap)
{
    return bitMap.bitsPerPixel() / 8;
}

bool overlaps(const Region& region, const BitMap& source, const BitMap& dest)
{
    // The ends are exclusive, so regions that only touch do not overlap: columns 0 to 9 moved to
    // 10 to 19 fail at 10 < 10.
    return &source == &dest && region.srcX < region.destX + region.width
        && region.destX < region.srcX + region.width && region.srcY < region.destY + region.height
        && region.destY < region.srcY + region.height;
}

// The source rows, taken aside first when they overlap the destination.
Rows sourceRows(const Region& region, const BitMap& source, const BitMap& dest, std::vector<uint32_t>& copy)
{
    const int pixelBytes = bytesPerPixel(source);
    const uint8_t* first = source.memory() + region.srcY * source.bytesPerRow() + region.srcX * pixelBytes;
    if (!overlaps(region, source, dest))
        return {first, source.bytesPerRow()};
    const size_t rowBytes = static_cast<size_t>(region.width) * pixelBytes;
    // Rounded up to whole words: three rows of 5 pens are 15 bytes and take 4 words. The word
    // vector also keeps 32-bit rows aligned.
    copy.resize((rowBytes * region.height + 3) / 4);
    auto* bytes = reinterpret_cast<uint8_t*>(copy.data());
    for (int64_t y = 0; y < region.height; ++y)
        std::memcpy(bytes + y * rowBytes, first + y * source.bytesPerRow(), rowBytes);
    // These rows point into copy, which the caller has to keep unchanged until drawing is over.
    return {bytes, static_cast<ptrdiff_t>(rowBytes)};
}

// Src and Dest must have the pixel sizes of the two bitmaps, since they set the pointer steps. put
// gets the destination pixel by reference and can therefore blend with what is there.
template <typename Src, typename Dest, typename Put>
void eachPixel(const Region& region, Rows rows, BitMap& dest, const Mask& mask, Put put)
{
    for (int64_t y = 0; y < region.height; ++y) {
        const auto* src = reinterpret_cast<const Src*>(rows.first + y * rows.stride);
        auto* out
            = reinterpret_cast<Dest*>(dest.memory() + (region.destY + y) * dest.bytesPerRow()) + region.destX;
        for (int64_t x = 0; x < region.width; ++x)
            if (mask.isSet(region.srcX + x, region.srcY + y))
                put(out[x], src[x]);
    }
}

// A plain copy of 32-bit pixels, a row at a time: the blit of a whole picture to the screen.
void copyRows(const Region& region, Rows rows, BitMap& dest)
{
    // memcpy forbids overlap; sourceRows has seen to that by moving an overlapping source into the
    // copy.
    const auto rowBytes = static_cast<size_t>(region.width) * sizeof(uint32_t);
    for (int64_t y = 0; y < region.height; ++y)
        std::memcpy(dest.memory() + (region.destY + y) * dest.bytesPerRow() + region.destX * sizeof(uint32_t),
            rows.first + y * rows.stride, rowBytes);
}

// Only here does a drawn pixel equal its source pixel, so that comparing the two tells what a blit
// would change. Under a mask, pixels could differ that are not drawn at all.
bool isPlainCopy(const BlitArgs& args, const BitMap& dest)
{
    return args.source->format() == Format::Argb32 && dest.format() == Format::Argb32 && !args.useSrcAlpha
        && !args.maskPlane;
}

const uint32_t* sourceRow(Rows rows, int64_t y)
{
    return reinterpret_cast<const uint32_t*>(rows.first + y * rows.stride);
}

const uint32_t* destRow(const Region& region, const BitMap& dest, int64_t y)
{
    return reinterpret_cast<const uint32_t*>(dest.memory() + (region.destY + y) * dest.bytesPerRow()) + region.destX;
}

// Changed rows at most this far apart stay one band: a band costs a damage rectangle of its own.
constexpr int64_t BAND_GAP = 16;

// The parts of the region whose source and destination pixels differ: bands of rows more than
// BAND_GAP apart, each as narrow as the pixels that differ in it. None when nothing differs.
std::vector<Region> changedParts(const Region& region, Rows rows, const BitMap& dest)
{
    const auto rowBytes = static_cast<size_t>(region.width) * sizeof(uint32_t);
    std::vector<Region> parts;
    // A top of -1 means no band is open; left and right start past the opposite edges so that the
    // first changed row replaces both.
    int64_t top = -1, bottom = -1, left = region.width, right = -1;
    const auto close = [&] {
        if (top >= 0)
            parts.push_back({region.srcX + left, region.srcY + top, region.destX + left, region.destY + top,
                right - left + 1, bottom - top + 1});
        top = -1;
        left = region.width;
        right = -1;
    };
    for (int64_t y = 0; y < region.height; ++y) {
        const uint32_t* from = sourceRow(rows, y);
        const uint32_t* to = destRow(region, dest, y);
        if (std::memcmp(from, to, rowBytes) == 0)
            continue;
        // Changed rows 3 and 19 are 16 apart and share a band; 3 and 20 are 17 apart, so the first
        // band ends at row 3.
        if (top >= 0 && y - bottom > BAND_GAP)
            close();
        if (top < 0)
            top = y;
        bottom = y;
        // memcmp found a difference in this row, so both scans stop inside it without a bounds
        // test.
        int64_t first = 0, last = region.width - 1;
        while (from[first] == to[first])
            ++first;
        while (from[last] == to[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    // The last band has no later row to close it; with no band open this adds nothing.
    close();
    return parts;
}

// The source rows of a part of the region, taken from those of the whole region.
Rows partRows(const Region& region, Rows rows, const Region& part)
{
    // A part 2 rows down and 5 pixels right starts 2 strides and 20 bytes further on; the stride
    // stays that of the whole region.
    rows.first += (part.srcY - region.srcY) * rows.stride + (part.srcX - region.srcX) * int64_t{sizeof(uint32_t)};
    return rows;
}

// Relies on bltBitMap having refused 32-bit pixels to pens, since the cases after the first write
// 32-bit words. Pen sources are matched before useSrcAlpha is looked at, so the flag has no effect
// on them.
void drawPixels(const BlitArgs& args, const Region& region, Rows rows, BitMap& dest)
{
    const BitMap& source = *args.source;
    // Mask rows are padded to 16 bits over the full source width: 20 pixels take (35 >> 4) * 2 = 4
    // bytes.
    const Mask mask{args.maskPlane, ((source.width() + 15) >> 4) * 2};
    if (source.format() == Format::Pens && dest.format() == Format::Pens) {
        const uint8_t penMask = dest.penMask();
        eachPixel<uint8_t, uint8_t>(
            region, rows, dest, mask, [penMask](uint8_t& out, uint8_t pen) { out = pen & penMask; });
    } else if (source.format() == Format::Pens) {
        eachPixel<uint8_t, uint32_t>(
            region, rows, dest, mask, [&dest](uint32_t& out, uint8_t pen) { out = penColor(dest, pen); });
    } else if (args.useSrcAlpha) {
        eachPixel<uint32_t, uint32_t>(
            region, rows, dest, mask, [](uint32_t& out, uint32_t pixel) { out = blendOver(out, pixel); });
    } else if (args.maskPlane) {
        eachPixel<uint32_t, uint32_t>(
            region, rows, dest, mask, [](uint32_t& out, uint32_t pixel) { out = pixel; });
    } else {
        copyRows(region, rows, dest);
    }
}

void drawPart(const BlitArgs& args, const Region& region, Rows rows, BitMap& dest)
{
    drawPixels(args, region, rows, dest);
    // The corners are inclusive, hence the - 1: 10 columns from 5 are reported as 5 to 14.
    if (args.destRastPort)
        noteDrawn(args.destRastPort->layer,
            {static_cast<int>(region.destX), static_cast<int>(region.destY),
                static_cast<int>(region.destX + region.width - 1), static_cast<int>(region.destY + region.height - 1)});
}

} // namespace

int32_t bltBitMap(const BlitArgs& args)
{
    // The two negations are equal when both destinations are given or neither is.
    if (!args.source || !args.dest == !args.destRastPort || args.width < 0 || args.height < 0)
        return BLIT_REFUSED;
    DrawTarget target;
    if (args.destRastPort) {
        target = drawTarget(*args.destRastPort);
    } else {
        target.bitMap = args.dest;
        target.clip = {0, 0, args.dest->width() - 1, args.dest->height() - 1};
    }
    if (!target.bitMap
        || (args.source->format() == Format::Argb32 && target.bitMap->format() == Format::Pens))
        return BLIT_REFUSED;
    Region region = clipRegion(args, target);
    if (region.isEmpty())
        return BLIT_DONE;
    std::vector<uint32_t> copy;
    // Has to precede the first write, or an overlapping source would be read after being partly
    // drawn over.
    Rows rows = sourceRows(region, *args.source, *target.bitMap, copy);
    if (!args.changesOnly || !isPlainCopy(args, *target.bitMap)) {
        drawPart(args, region, rows, *target.bitMap);
        return BLIT_DONE;
    }
    // All parts are found before the first is drawn. If nothing differs, nothing is written or
    // reported and the blit still counts as done.
    for (const Region& part : changedParts(region, rows, *target.bitMap))
        drawPart(args, part, partRows(region, rows, part), *target.bitMap);
    return BLIT_DONE;
}

} // namespace display
