/*
 * Runs bltBitMap on small bitmaps made in memory and checks the pixels it leaves. A source is
 * usually numbered, so that a pixel's colour tells which column and row it came from, and the
 * destination starts as one flat ground colour, so that a stray or missing write shows. copyArgs
 * fills in a plain copy, and a test then changes the fields it is about, such as the RastPort, the
 * mask plane or the source alpha. Expected values come from tables of cases or are worked out from
 * the numbering, while the translucent rectangle is held against what AGG draws through PixFmt.
 */
#include "platform/display/Blit.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/Layer.h"
#include "platform/display/PixFmt.h"
#include "platform/display/RastPort.h"

#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace display {
namespace {

// No sourcePixel equals this, since the low byte is 0x40 there and 0x10 here, so an unwritten
// pixel cannot pass for a copied one.
constexpr uint32_t GROUND = 0xFF101010;

// Colours are distinct for x below 16 and y below 256, as the part of y * 16 above 255 lands in
// the low four bits of red, which x * 16 leaves clear. For x 5 and y 39, y * 16 is 0x270, which
// gives 0xFF527040.
uint32_t sourcePixel(int x, int y)
{
    return 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40;
}

std::unique_ptr<BitMap> argb(int width, int height, uint32_t fill)
{
    auto bitMap = p96AllocBitMap(width, height, 32, nullptr, RGBFB_A8R8G8B8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitMap->pixelRow(y)[x] = fill;
    return bitMap;
}

std::unique_ptr<BitMap> numbered(int width, int height)
{
    auto bitMap = argb(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitMap->pixelRow(y)[x] = sourcePixel(x, y);
    return bitMap;
}

// Keeps the addresses of the bitmaps, so both must outlive the arguments; one bitmap may be passed
// as both. RastPort, mask plane, source alpha and changesOnly stay at the defaults of BlitArgs.
BlitArgs copyArgs(
    const BitMap& source, BitMap& dest, int srcX, int srcY, int destX, int destY, int width, int height)
{
    BlitArgs args;
    args.source = &source;
    args.srcX = srcX;
    args.srcY = srcY;
    args.dest = &dest;
    args.destX = destX;
    args.destY = destY;
    args.width = width;
    args.height = height;
    return args;
}

struct CopyCase {
    const char* what;
    int srcX, srcY, destX, destY, width, height;
    // Both corners are inclusive: 8 x 6 pixels at 3, 4 reach 10, 9.
    Bounds drawn; // in destination pixels; empty: nothing
};

// Every destination pixel in drawn shows the source pixel that lies as far from the source
// corner as it does from the destination corner; all others keep the ground.
void expectCopied(const BitMap& dest, const CopyCase& c)
{
    for (int y = 0; y < dest.height(); ++y)
        for (int x = 0; x < dest.width(); ++x) {
            const uint32_t expected
                = c.drawn.contains(x, y) ? sourcePixel(x - c.destX + c.srcX, y - c.destY + c.srcY) : GROUND;
            ASSERT_EQ(dest.pixelRow(y)[x], expected) << "at " << x << ", " << y;
        }
}

TEST(BlitTest, ACopyIsClippedToTheSourceAndTheDestination)
{
    // A cut at the top left moves the source corner along: 8 x 6 pixels at -2, -3 would end at 5,
    // 2, and destination pixel 0, 0 shows source pixel 2, 3. Likewise srcX -2 with width 4 leaves
    // source columns 0 and 1, which land in destination columns 2 and 3.
    const CopyCase cases[] = {
        {"the whole source", 0, 0, 3, 4, 8, 6, {3, 4, 10, 9}},
        {"part of the source", 2, 1, 0, 0, 3, 2, {0, 0, 2, 1}},
        {"past the destination's top left", 0, 0, -2, -3, 8, 6, {0, 0, 5, 2}},
        {"past its bottom right", 0, 0, 15, 17, 8, 6, {15, 17, 19, 19}},
        {"reaching past the source", 5, 3, 0, 0, 10, 10, {0, 0, 2, 2}},
        {"from left of the source", -2, 0, 0, 0, 4, 1, {2, 0, 3, 0}},
        {"wholly outside the destination", 0, 0, 20, 0, 8, 6, {}},
        {"nothing wide", 0, 0, 0, 0, 0, 6, {}},
    };
    const auto source = numbered(8, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dest = argb(20, 20, GROUND);
        // A blit that is clipped away to nothing, or has no width, still counts as done; a
        // negative size is refused, as the last test shows.
        EXPECT_EQ(bltBitMap(copyArgs(*source, *dest, c.srcX, c.srcY, c.destX, c.destY, c.width, c.height)),
            BLIT_DONE);
        expectCopied(*dest, c);
    }
}

struct RastPortCase {
    const char* what;
    Bounds layer; // none when empty
    int destX, destY;
    Bounds drawn;
};

// Destination coordinates count from the layer's top left corner, and its inclusive bounds do the
// clipping. In a layer at 5, 5 a destination of -2, -1 is bitmap pixel 3, 4, so the picture would
// cover 3, 4 to 10, 9 and the cut leaves 5, 5 to 10, 9.
TEST(BlitTest, ToARastPortTheLayerGivesTheOriginAndTheClip)
{
    const RastPortCase cases[] = {
        {"no layer", {}, 3, 4, {3, 4, 10, 9}},
        {"inside the layer", {5, 5, 18, 18}, 2, 3, {7, 8, 14, 13}},
        {"cut at the layer's top left", {5, 5, 18, 18}, -2, -1, {5, 5, 10, 9}},
        {"cut at its bottom right", {5, 5, 14, 14}, 6, 7, {11, 12, 14, 14}},
    };
    const auto source = numbered(8, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dest = argb(20, 20, GROUND);
        auto info = newLayerInfo();
        std::unique_ptr<Layer> layer = c.layer.isEmpty() ? nullptr : createLayer(*info, *dest, c.layer);
        RastPort rp;
        rp.bitMap = dest.get();
        rp.layer = layer.get();
        BlitArgs args = copyArgs(*source, *dest, 0, 0, c.destX, c.destY, 8, 6);
        // A blit takes one kind of destination; with both set it would be refused.
        args.dest = nullptr;
        args.destRastPort = &rp;
        EXPECT_EQ(bltBitMap(args), BLIT_DONE);
        const int originX = layer ? c.layer.minX : 0, originY = layer ? c.layer.minY : 0;
        expectCopied(*dest, {c.what, 0, 0, originX + c.destX, originY + c.destY, 8, 6, c.drawn});
    }
}

struct ChangesCase {
    const char* what;
    std::vector<std::pair<int, int>> changed; // source pixels the destination no longer shows
    std::vector<Bounds> drawn;                 // in destination pixels, top first
};

// A copy of changes only writes and reports the rectangles around the pixels that differ, one
// per band of rows that lie close together, and leaves the destination showing the whole source.
TEST(BlitTest, ACopyOfChangesOnlyDrawsWhereTheDestinationDiffers)
{
    // Source pixel x, y lies at destination 3 + x, 4 + y, so changes at 1, 4 and 6, 1 give columns
    // 4 to 9 and rows 5 to 8. The last two cases pin the limit between bands: rows 2 and 18 still
    // share a rectangle, rows 2 and 19 do not.
    const ChangesCase cases[] = {
        {"nothing differs", {}, {}},
        {"one pixel", {{4, 2}}, {{7, 6, 7, 6}}},
        {"two pixels apart", {{1, 4}, {6, 1}}, {{4, 5, 9, 8}}},
        {"the corners", {{0, 0}, {7, 39}}, {{3, 4, 3, 4}, {10, 43, 10, 43}}},
        {"rows 16 apart", {{1, 2}, {6, 18}}, {{4, 6, 9, 22}}},
        {"rows 17 apart", {{1, 2}, {6, 19}}, {{4, 6, 4, 6}, {9, 23, 9, 23}}},
    };
    const auto source = numbered(8, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dest = argb(20, 50, GROUND);
        // A plain copy first makes the destination equal to the source, so that the pixels spoilt
        // below are the only differences. It runs before the layer exists and is therefore not
        // among the reported rectangles.
        ASSERT_EQ(bltBitMap(copyArgs(*source, *dest, 0, 0, 3, 4, 8, 40)), BLIT_DONE);
        for (const auto& [x, y] : c.changed)
            dest->pixelRow(4 + y)[3 + x] = GROUND;
        auto info = newLayerInfo();
        // The layer covers the whole bitmap, so its coordinates are the bitmap's and it clips
        // nothing; it is needed for its drawn callback.
        std::unique_ptr<Layer> layer = createLayer(*info, *dest, {0, 0, 19, 49});
        std::vector<Bounds> drawn;
        layer->drawnContext = &drawn;
        layer->drawn = [](void* context, const Bounds& area) { static_cast<std::vector<Bounds>*>(context)->push_back(area); };
        RastPort rp;
        rp.bitMap = dest.get();
        rp.layer = layer.get();
        BlitArgs args = copyArgs(*source, *dest, 0, 0, 3, 4, 8, 40);
        args.dest = nullptr;
        args.destRastPort = &rp;
        args.changesOnly = true;
        EXPECT_EQ(bltBitMap(args), BLIT_DONE);
        expectCopied(*dest, {c.what, 0, 0, 3, 4, 8, 40, {3, 4, 10, 43}});
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(std::tie(drawn[i].minX, drawn[i].minY, drawn[i].maxX, drawn[i].maxY),
                std::tie(c.drawn[i].minX, c.drawn[i].minY, c.drawn[i].maxX, c.drawn[i].maxY));
    }
}

struct SelfCopyCase {
    const char* what;
    int srcX, srcY, destX, destY;
};

// A copy in place that runs in the wrong order reads pixels it has already overwritten. Moving
// columns 2 to 9 to columns 5 to 12 from left to right would write column 5 before it is read for
// column 8. Leftwards the opposite order does the harm, hence both directions on both axes.
TEST(BlitTest, ACopyOntoItselfReadsTheSourceAsItWasInEitherDirection)
{
    const SelfCopyCase cases[] = {
        {"rightwards, overlapping", 2, 2, 5, 2},
        {"leftwards, overlapping", 5, 2, 2, 2},
        {"downwards, overlapping", 2, 1, 2, 4},
        {"upwards, overlapping", 2, 4, 2, 1},
        {"diagonally", 1, 1, 3, 4},
        {"beside itself", 0, 0, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bitMap = numbered(16, 12);
        EXPECT_EQ(bltBitMap(copyArgs(*bitMap, *bitMap, c.srcX, c.srcY, c.destX, c.destY, 8, 6)), BLIT_DONE);
        const Bounds drawn{c.destX, c.destY, c.destX + 7, c.destY + 5};
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t expected = drawn.contains(x, y)
                    ? sourcePixel(x - c.destX + c.srcX, y - c.destY + c.srcY)
                    : sourcePixel(x, y);
                ASSERT_EQ(bitMap->pixelRow(y)[x], expected) << "at " << x << ", " << y;
            }
    }
}

struct AlphaCase {
    const char* what;
    uint32_t dest, source, expected;
};

TEST(BlitTest, SourceAlphaBlendsColourByInterpolationAndAddsAlpha)
{
    // Colour moves from destination to source by the source alpha over 255, whatever the
    // destination alpha; the alphas a and b become a + b - a * b / 255. In the last case red is
    // 255 - 64 = 191 (0xBF), blue is 64 (0x40) and alpha is 64 + 64 - 16 = 112 (0x70).
    const AlphaCase cases[] = {
        {"transparent leaves the pixel", 0xFF204060, 0x00FFFFFF, 0xFF204060},
        {"opaque replaces it", 0xFF204060, 0xFF0A0B0C, 0xFF0A0B0C},
        {"half over opaque black", 0xFF000000, 0x80FFFFFF, 0xFF808080},
        {"half over transparent black", 0x00000000, 0x80FFFFFF, 0x80808080},
        {"a quarter over a quarter", 0x40FF0000, 0x400000FF, 0x70BF0040},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dest = argb(1, 1, c.dest);
        const auto source = argb(1, 1, c.source);
        BlitArgs args = copyArgs(*source, *dest, 0, 0, 0, 0, 1, 1);
        args.useSrcAlpha = true;
        EXPECT_EQ(bltBitMap(args), BLIT_DONE);
        EXPECT_EQ(dest->pixelRow(0)[0], c.expected);
    }
}

// A ground of every alpha and many colours, for blends to differ on.
std::unique_ptr<BitMap> gradient(int width, int height)
{
    auto bitMap = argb(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitMap->pixelRow(y)[x] = uint32_t(x * 7 + y) % 256 << 24 | uint32_t(x * 13) % 256 << 16
                | uint32_t(y * 29) % 256 << 8 | uint32_t(x * y) % 256;
    return bitMap;
}

// Draws straight into the bitmap's memory, which the rendering buffer wraps without a copy; the
// base renderer clips and PixFmt blends. Whole-number corners fall on pixel edges, so the pixels
// inside are fully covered, and right and bottom are exclusive: 5 to 45 is 40 columns.
void aggRectangle(BitMap& bitMap, int left, int top, int right, int bottom, agg::rgba8 colour)
{
    agg::rendering_buffer buffer(bitMap.memory(), bitMap.width(), bitMap.height(), bitMap.bytesPerRow());
    PixFmt pixels(buffer);
    agg::renderer_base<PixFmt> base(pixels);
    agg::renderer_scanline_aa_solid<agg::renderer_base<PixFmt>> solid(base);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    agg::path_storage path;
    path.move_to(left, top);
    path.line_to(right, top);
    path.line_to(right, bottom);
    path.line_to(left, bottom);
    path.close_polygon();
    rasterizer.add_path(path);
    solid.color(colour);
    agg::render_scanlines(rasterizer, scanline, solid);
}

TEST(BlitTest, ATranslucentRectangleByAggAndByASourceAlphaBlitGiveTheSameBytes)
{
    // The alphas take in 0 and 255 and their neighbours 1 and 254, where a difference in rounding
    // or in the handling of clear and opaque pixels would show.
    const agg::rgba8 colours[]
        = {{240, 210, 30, 140}, {1, 2, 3, 1}, {255, 255, 255, 254}, {9, 99, 199, 255}, {50, 60, 70, 0}};
    for (const auto& colour : colours) {
        SCOPED_TRACE(::testing::Message() << "alpha " << int(colour.a));
        auto byAgg = gradient(64, 48);
        auto byBlit = gradient(64, 48);
        aggRectangle(*byAgg, 5, 7, 45, 40, colour);
        const auto square = argb(
            40, 33, uint32_t(colour.a) << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | colour.b);
        BlitArgs args = copyArgs(*square, *byBlit, 0, 0, 5, 7, 40, 33);
        args.useSrcAlpha = true;
        ASSERT_EQ(bltBitMap(args), BLIT_DONE);
        EXPECT_EQ(std::memcmp(byAgg->memory(), byBlit->memory(), 64 * 48 * 4), 0);
    }
}

// A 17-pixel-wide picture has mask rows of 4 bytes: bit 7 of byte 0 is column 0, bit 7 of byte 2
// is column 16, byte 3 is padding.
constexpr uint8_t MASK[] = {
    0x80, 0x01, 0x80, 0xFF, // columns 0, 15, 16
    0x40, 0x00, 0x00, 0xFF, // column 1
    0xFF, 0xFF, 0x80, 0xFF, // all 17
};

// Rows are 4 bytes apart, not the 3 that 17 bits need. Column 16 of row 1 is bit 0x80 of byte 1 *
// 4 + 2 = 6.
bool maskBit(int x, int y)
{
    return MASK[y * 4 + x / 8] & (0x80 >> (x % 8));
}

TEST(BlitTest, AMaskPlaneDrawsOnlyThePixelsWhoseBitIsSet)
{
    const auto source = numbered(17, 3);
    // The numbered pixels are opaque, so blending must give the same result as copying, and one
    // expectation serves both.
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with source alpha" : "a copy");
        auto dest = argb(20, 4, GROUND);
        // The picture lands at 1, 1, so a mask read by destination column instead of source column
        // would be one pixel off.
        BlitArgs args = copyArgs(*source, *dest, 0, 0, 1, 1, 17, 3);
        args.maskPlane = MASK;
        args.useSrcAlpha = alpha;
        EXPECT_EQ(bltBitMap(args), BLIT_DONE);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 17; ++x)
                ASSERT_EQ(dest->pixelRow(y + 1)[x + 1], maskBit(x, y) ? sourcePixel(x, y) : GROUND)
                    << x << ", " << y;
    }
}

TEST(BlitTest, TheMaskPlaneFollowsTheSourceWhenOnlyPartOfItIsBlitted)
{
    const auto source = numbered(17, 3);
    auto dest = argb(9, 3, GROUND);
    // Starting at source column 8, destination column 0 is ruled by mask column 8, and destination
    // column 8 by mask column 16.
    BlitArgs args = copyArgs(*source, *dest, 8, 0, 0, 0, 9, 3);
    args.maskPlane = MASK;
    EXPECT_EQ(bltBitMap(args), BLIT_DONE);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(dest->pixelRow(y)[x], maskBit(x + 8, y) ? sourcePixel(x + 8, y) : GROUND)
                << x << ", " << y;
}

TEST(BlitTest, PensAreCopiedAsPensAndShownInTheDestinationsScreenColours)
{
    ColorMap colorMap;
    colorMap.setRGB32(2, 0xFFFFFFFF, 0, 0);
    colorMap.setRGB32(3, 0, 0, 0xFFFFFFFF);
    auto picture = allocBitMap(4, 1, 2);
    const uint8_t pens[] = {0, 1, 2, 3};
    std::memcpy(picture->penRow(0), pens, 4);

    auto copy = allocBitMap(4, 1, 2);
    EXPECT_EQ(bltBitMap(copyArgs(*picture, *copy, 0, 0, 0, 0, 4, 1)), BLIT_DONE);
    EXPECT_EQ(std::memcmp(copy->penRow(0), pens, 4), 0) << "the pens are kept";

    auto onePlane = allocBitMap(4, 1, 1);
    EXPECT_EQ(bltBitMap(copyArgs(*picture, *onePlane, 0, 0, 0, 0, 4, 1)), BLIT_DONE);
    // Pen 3 is binary 11, and one plane keeps the lowest bit.
    EXPECT_EQ(onePlane->penRow(0)[3], 1) << "what one plane holds of pen 3";

    auto screen = argb(4, 1, GROUND);
    screen->setColorMap(&colorMap);
    BlitArgs args = copyArgs(*copy, *screen, 0, 0, 0, 0, 4, 1);
    args.useSrcAlpha = true; // pens have no alpha: still a copy
    EXPECT_EQ(bltBitMap(args), BLIT_DONE);
    EXPECT_EQ(screen->pixelRow(0)[2], 0xFFFF0000u);
    EXPECT_EQ(screen->pixelRow(0)[3], 0xFF0000FFu);
    EXPECT_EQ(screen->pixelRow(0)[0], colorMap.argb(0));
}

TEST(BlitTest, RefusedBlitsDrawNothing)
{
    const auto source = numbered(4, 4);
    auto dest = argb(4, 4, GROUND);
    auto pens = allocBitMap(4, 4, 2);
    RastPort noBitMap;
    RastPort onDest;
    onDest.bitMap = dest.get();

    // The first four cases start as a valid copy and are spoilt below, each in one respect, so
    // that a refusal has a single possible cause.
    struct Case {
        const char* what;
        BlitArgs args;
    } cases[] = {
        {"no source", copyArgs(*source, *dest, 0, 0, 0, 0, 4, 4)},
        {"no destination", copyArgs(*source, *dest, 0, 0, 0, 0, 4, 4)},
        {"two destinations", copyArgs(*source, *dest, 0, 0, 0, 0, 4, 4)},
        {"a RastPort without a bitmap", copyArgs(*source, *dest, 0, 0, 0, 0, 4, 4)},
        {"a negative width", copyArgs(*source, *dest, 0, 0, 0, 0, -1, 4)},
        {"a negative height", copyArgs(*source, *dest, 0, 0, 0, 0, 4, -4)},
        {"32-bit pixels to pens", copyArgs(*source, *pens, 0, 0, 0, 0, 4, 4)},
    };
    cases[0].args.source = nullptr;
    cases[1].args.dest = nullptr;
    cases[2].args.destRastPort = &onDest;
    cases[3].args.dest = nullptr;
    cases[3].args.destRastPort = &noBitMap;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bltBitMap(c.args), BLIT_REFUSED);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                ASSERT_EQ(dest->pixelRow(y)[x], GROUND);
                ASSERT_EQ(pens->penRow(y)[x], 0);
            }
    }
}

} // namespace
} // namespace display
