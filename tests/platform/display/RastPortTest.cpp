/*
 * Draws with RastPort into real bitmaps and compares the pixels left there, covering fills,
 * patterns, lines, pixel reads and raster planes. The fixture joins a colour map, a bitmap and a
 * RastPort, and useLayer adds a layer where a test needs an offset and clipping. Tests draw in
 * RastPort coordinates but check in bitmap coordinates, so a layer's corner is added to each
 * expected position. Bounds include their max edges: {1, 2, 3, 4} is 3 x 3 pixels.
 */
#include "platform/display/RastPort.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/Layer.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace display {
namespace {

constexpr uint32_t BACKGROUND = 0x00000000;
constexpr uint32_t BLUE = 0xFF6688FF;

// A 50 x 50 bitmap on a screen whose pen 3 is blue, pen 4 white.
class RastPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each gun is 32 bits wide and its top byte shows in the pixel: 0x66, 0x88 and 0xFF make
        // BLUE, with alpha 0xFF.
        colorMap.setRGB32(3, 0x66666666, 0x88888888, 0xFFFFFFFF);
        colorMap.setRGB32(4, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        bitMap->setColorMap(&colorMap);
        rp.bitMap = bitMap.get();
    }
    void useLayer(Bounds bounds)
    {
        info = newLayerInfo();
        layer = createLayer(*info, *bitMap, bounds);
        // A failed ASSERT returns from this helper only; the calling test goes on, with rp.layer
        // not set to the new layer.
        ASSERT_TRUE(layer);
        rp.layer = layer.get();
    }
    // Every pixel inside area has colour, every other one the background.
    void expectOnly(Bounds area, uint32_t colour) const
    {
        // An empty area contains no pixel, so the whole bitmap must then be background. This
        // counts on a new bitmap being cleared to 0.
        for (int y = 0; y < bitMap->height(); ++y)
            for (int x = 0; x < bitMap->width(); ++x)
                ASSERT_EQ(bitMap->pixelRow(y)[x], area.contains(x, y) ? colour : BACKGROUND)
                    << "at " << x << ", " << y;
    }

    // Declared before bitMap, which points to it, so that it is destroyed after it.
    ColorMap colorMap;
    std::unique_ptr<BitMap> bitMap = p96AllocBitMap(50, 50, 32, nullptr, RGBFB_A8R8G8B8);
    std::unique_ptr<LayerInfo> info;
    std::unique_ptr<Layer> layer;
    RastPort rp;
};

TEST_F(RastPortTest, AFillTakesThePensColourOrAPackedColourAsItIs)
{
    rp.setAPen(0x103); // the low 8 bits
    rp.rectFill(1, 2, 3, 4);
    expectOnly({1, 2, 3, 4}, BLUE);
    // The alpha of 0x80 must arrive unchanged: a fill stores the packed colour and does not blend
    // it.
    rp.setAPenColor(0x80FF0000);
    rp.rectFill(0, 0, 49, 49);
    expectOnly({0, 0, 49, 49}, 0x80FF0000);
    // Choosing a pen again ends the use of the packed colour.
    rp.setAPen(3);
    rp.rectFill(0, 0, 49, 49);
    expectOnly({0, 0, 49, 49}, BLUE);
}

struct ClipCase {
    const char* what;
    Bounds layer; // none when empty
    Bounds fill; // in RastPort coordinates
    Bounds expected; // in bitmap coordinates; empty: nothing drawn
    Bounds clip = {}; // the layer's clip, in bitmap coordinates; none when empty
};

TEST_F(RastPortTest, DrawingCountsFromTheLayersCornerAndStaysInsideLayerAndBitMap)
{
    // With the layer at 10, 20, the fill {-5, -5, 4, 4} becomes {5, 15, 14, 24} in the bitmap and
    // is cut to {10, 20, 14, 24}. A clip narrows the layer but can't widen it: {0, 0, 12, 22}
    // leaves {10, 20, 12, 22}.
    const ClipCase cases[] = {
        {"no layer: the bitmap clips", {}, {-5, -5, 60, 2}, {0, 0, 49, 2}},
        {"inside the layer", {10, 20, 29, 39}, {1, 1, 3, 3}, {11, 21, 13, 23}},
        {"past the layer's top left", {10, 20, 29, 39}, {-5, -5, 4, 4}, {10, 20, 14, 24}},
        {"past its bottom right", {10, 20, 29, 39}, {15, 15, 100, 100}, {25, 35, 29, 39}},
        {"wholly outside it", {10, 20, 29, 39}, {25, 0, 40, 5}, {}},
        {"a layer reaching past the bitmap", {40, 40, 60, 60}, {0, 0, 30, 30}, {40, 40, 49, 49}},
        {"max below min", {}, {5, 5, 4, 9}, {}},
        {"inside the layer's clip", {10, 20, 29, 39}, {0, 0, 19, 19}, {12, 22, 15, 25}, {12, 22, 15, 25}},
        {"a clip reaching out of the layer", {10, 20, 29, 39}, {0, 0, 19, 19}, {10, 20, 12, 22}, {0, 0, 12, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bitMap = p96AllocBitMap(50, 50, 32, nullptr, RGBFB_A8R8G8B8);
        // Drops the layer of the case before, so that a case without one is clipped by the bitmap
        // alone.
        rp = RastPort{};
        rp.bitMap = bitMap.get();
        if (!c.layer.isEmpty())
            useLayer(c.layer);
        // Must follow useLayer, which makes a new layer and with it a new clip.
        if (!c.clip.isEmpty())
            layer->clip = c.clip;
        rp.setAPenColor(BLUE);
        rp.rectFill(c.fill.minX, c.fill.minY, c.fill.maxX, c.fill.maxY);
        expectOnly(c.expected, BLUE);
    }
}

TEST_F(RastPortTest, AreaPatternsSetBitsInTheAPenAndGapsAsTheModeSays)
{
    // The second argument of setAfPt is a power of two: 1 means these two rows.
    static const uint16_t GHOST[] = {0x8888, 0x2222};
    useLayer({3, 1, 49, 49}); // the pattern stays aligned to the bitmap, not to the layer
    for (uint8_t mode : {JAM1, JAM2}) {
        SCOPED_TRACE(mode == JAM1 ? "JAM1" : "JAM2");
        rp.setAPenColor(0xFF123456);
        // Gives the layer a known ground, so that gaps left alone by JAM1 can be told from gaps
        // painted by JAM2.
        rp.rectFill(0, 0, 46, 48);
        rp.setABPenDrMd(3, 4, mode);
        rp.setAfPt(GHOST, 1);
        rp.rectFill(0, 0, 19, 9);
        for (int y = 1; y <= 10; ++y)
            for (int x = 3; x <= 22; ++x) {
                // The top bit is the leftmost pixel. Even rows are set where x % 4 is 0, odd rows
                // where it is 2. The fill's first pixel, 3, 1, is therefore a gap; counted from
                // the layer's corner it would be set.
                const bool set = GHOST[y % 2] & (0x8000 >> (x % 16));
                const uint32_t gap = mode == JAM2 ? 0xFFFFFFFF : 0xFF123456;
                ASSERT_EQ(bitMap->pixelRow(y)[x], set ? BLUE : gap) << x << ", " << y;
            }
        // Without this the ground fill of the next mode would be patterned too.
        rp.setAfPt(nullptr, 0);
    }
}

using Pixels = std::set<std::pair<int, int>>;

struct LineCase {
    const char* what;
    int16_t fromX, fromY, toX, toY;
    Pixels expected;
};

TEST_F(RastPortTest, DrawGivesOnePixelLinesWithBothEnds)
{
    const LineCase cases[] = {
        {"a point", 5, 5, 5, 5, {{5, 5}}},
        {"rightwards", 2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"upwards", 7, 4, 7, 1, {{7, 1}, {7, 2}, {7, 3}, {7, 4}}},
        {"diagonal to the left", 4, 0, 1, 3, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        {"running out of the bitmap", 47, 10, 52, 10, {{47, 10}, {48, 10}, {49, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bitMap = p96AllocBitMap(50, 50, 32, nullptr, RGBFB_A8R8G8B8);
        rp.bitMap = bitMap.get();
        rp.setAPenColor(BLUE);
        rp.move(c.fromX, c.fromY);
        rp.draw(c.toX, c.toY);
        // Collected from the whole bitmap, so a stray pixel fails the case as a missing one does.
        // The set makes the drawing direction irrelevant.
        Pixels drawn;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                if (bitMap->pixelRow(y)[x] == BLUE)
                    drawn.emplace(x, y);
        EXPECT_EQ(drawn, c.expected);
        // The pen moves to the asked end even when the line is clipped: 52 in the last case,
        // though the last pixel drawn is at 49.
        EXPECT_EQ(rp.penX(), c.toX);
        EXPECT_EQ(rp.penY(), c.toY);
    }
}

TEST_F(RastPortTest, AFrameOfFourLinesClosesOnItself)
{
    useLayer({10, 10, 19, 19});
    rp.setAPen(3);
    // One move is enough, as each draw starts where the one before ended. Position 9 is the
    // layer's last column and row, 19 in the bitmap.
    rp.move(0, 0);
    rp.draw(9, 0);
    rp.draw(9, 9);
    rp.draw(0, 9);
    rp.draw(0, 0);
    for (int y = 10; y <= 19; ++y)
        for (int x = 10; x <= 19; ++x) {
            const bool edge = x == 10 || x == 19 || y == 10 || y == 19;
            ASSERT_EQ(bitMap->pixelRow(y)[x], edge ? BLUE : BACKGROUND) << x << ", " << y;
        }
}

TEST_F(RastPortTest, ReadPixelGivesColourWordsAndNothingOutsideTheLayer)
{
    useLayer({10, 10, 19, 19});
    // Row 12, column 11 is 1, 2 seen from the layer's corner.
    bitMap->pixelRow(12)[11] = 0x7F010203;
    EXPECT_EQ(rp.readPixel(1, 2), 0x7F010203u);
    EXPECT_EQ(p96ReadPixel(rp, 1, 2), 0x7F010203u);
    EXPECT_EQ(rp.readPixel(-1, 2), 0u);
    EXPECT_EQ(rp.readPixel(10, 2), 0u);
}

TEST_F(RastPortTest, OnAPenBitMapFillsWriteThePenThatItsPlanesHold)
{
    auto pens = allocBitMap(8, 8, 2);
    pens->setColorMap(&colorMap);
    RastPort penRp;
    penRp.bitMap = pens.get();
    penRp.setAPen(7); // two planes hold 3
    penRp.rectFill(0, 0, 3, 3);
    EXPECT_EQ(pens->penRow(3)[3], 3);
    EXPECT_EQ(pens->penRow(4)[4], 0);
    EXPECT_EQ(penRp.readPixel(0, 0), colorMap.argb(3));
    // The fill below must leave both the earlier 3s and the untouched 0s as they are.
    penRp.setAPenColor(0xFFFFFFFF); // no pen stands for a packed colour
    penRp.rectFill(0, 0, 7, 7);
    EXPECT_EQ(pens->penRow(0)[0], 3);
    EXPECT_EQ(pens->penRow(7)[7], 0);
}

TEST(RasterTest, ARasterPlaneHasRowsOfWholeWords)
{
    EXPECT_TRUE(allocRaster(17, 3));
    EXPECT_FALSE(allocRaster(0, 3));
    EXPECT_FALSE(allocRaster(8192, 3));
    auto plane = allocRaster(17, 3);
    TmpRas tmpRas;
    // 17 pixels need two 16-bit words, so a row takes 4 bytes and three rows 12. The TmpRas points
    // to the plane's memory without copying it, so the plane has to outlive it.
    initTmpRas(tmpRas, plane.get(), 3 * 4);
    EXPECT_EQ(tmpRas.buffer, plane.get());
    EXPECT_EQ(tmpRas.size, 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(plane[i], 0) << "cleared";
}

} // namespace
} // namespace display
