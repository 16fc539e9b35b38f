/*
 * Paints small shapes, labels and pictures on a 40 by 30 canvas and checks the bitmap it leaves,
 * either pixel by pixel or as one block of bytes. The fixture clears the canvas to a known ground
 * first, so a pixel that still has that colour was not painted. Shapes go through addPath, then
 * fillPaths, then strokeBorders, and the borders take their colour from the first path added. The
 * clip tests paint one scene twice, whole and clipped, and compare the two. The picture tests
 * first write their image files to a temporary directory that is made current, because pictures
 * are looked up there by bare name.
 */
#include "gui/render/MapCanvas.h"

#include "gui/toolkit/Font.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/PrivateImage.h"
#include "platform/Dos.h"
#include "platform/display/PngWriter.h"
#include "tests/TemporaryDirectory.h"
#include "tests/gui/render/CanvasScene.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The fixture's ground colour as a pixel reads it: opaque alpha, then 10, 20 and A0. It has to
// change together with the ground member, or the checks for untouched pixels fail.
constexpr uint32_t GROUND = 0xFF1020A0;

class MapCanvasTest : public ::testing::Test {
protected:
    MapCanvasTest() { canvas.clear(ground); }

    uint32_t at(int x, int y) const
    {
        const ImageBitMap& picture = canvas.getBitMap();
        return test::pixelAt(picture.getMemory(), picture.getBytesPerRow(), x, y);
    }
    // A copy of the whole bitmap, any bytes at the end of a row included. Being a copy, it keeps
    // the old picture while the canvas is painted again.
    std::vector<uint8_t> pixels() const
    {
        const ImageBitMap& picture = canvas.getBitMap();
        const uint8_t* memory = picture.getMemory();
        return std::vector<uint8_t>(memory, memory + picture.getBytesPerRow() * picture.getSize().height);
    }

    // Must stay the first member: the canvas takes its area from the scene and the colours point
    // into it, and members are initialised in the order they are declared.
    test::CanvasScene scene{40, 30};
    MapCanvas canvas{scene.area()};
    Color ground{&scene.colours, 0x10, 0x20, 0xA0};
    Color black{&scene.colours, 0, 0, 0};
    Color red{&scene.colours, 255, 0, 0};
    Color green{&scene.colours, 0, 255, 0};
    Color white{&scene.colours, 255, 255, 255};
};

TEST_F(MapCanvasTest, FillingWithoutPathsOrStrokingWithoutThemChangesNothing)
{
    const std::vector<uint8_t> cleared = pixels();
    canvas.fillPaths();
    canvas.strokeBorders({test::line({{0, 15}, {40, 15}})});
    EXPECT_EQ(pixels(), cleared) << "no path, so no line colour to stroke with";
    EXPECT_EQ(at(0, 0), GROUND);
}

TEST_F(MapCanvasTest, FillsPaintOnlyWhollyCoveredPixelsAndBordersCoverTheSharedEdge)
{
    // Two squares sharing the edge x = 10.5, each in its own colours.
    auto left = test::rectangle(2.5, 2.5, 10.5, 12);
    // Pixel 10 spans x from 10 to 11, so the edge at 10.5 gives each square half of it. Neither
    // covers it wholly, and the ground shows through until a border is stroked there.
    auto right = test::rectangle(10.5, 2.5, 20, 12);
    canvas.addPath(*left, black, red);
    canvas.addPath(*right, white, green);
    canvas.fillPaths();
    EXPECT_EQ(at(2, 5), GROUND) << "covered only in part";
    EXPECT_EQ(at(3, 3), 0xFFFF0000u);
    EXPECT_EQ(at(10, 5), GROUND) << "the shared edge halves its pixels";
    EXPECT_EQ(at(11, 5), 0xFF00FF00u);

    // Centred on 10.5 and 1.3 wide, the line reaches from 9.85 to 11.15. Pixel 10 is covered
    // entirely and pixel 11 by about 0.15, which leaves it some 0.85 of its green, near 217 and so
    // above 0xC0.
    canvas.strokeBorders({test::line({{10.5, 0}, {10.5, 30}})});
    EXPECT_EQ(at(10, 5), 0xFF000000u) << "every border in the first path's line colour";
    // Row 20 lies below both squares, which end at 12, so the border is painted there without a
    // fill beneath it.
    EXPECT_EQ(at(10, 20), 0xFF000000u);
    EXPECT_EQ(at(13, 5), 0xFF00FF00u);
    EXPECT_GT(at(11, 5) >> 8 & 0xFF, 0xC0u) << "a border 1.3 pixels wide: its neighbour keeps most of its fill";
}

TEST_F(MapCanvasTest, TheTransformTakesMapUnitsToPixels)
{
    MapTransform transform;
    transform.setScale(0.5); // two pixels a map unit
    // The offset counts in pixels. The square from 0 to 5 therefore runs from 0 / 0.5 + 4 = 4 to 5
    // / 0.5 + 4 = 14 across and from 2 to 12 down, filling columns 4 to 13 and rows 2 to 11.
    transform.setOffset(4, 2);
    canvas.setTransform(transform);
    auto square = test::rectangle(0, 0, 5, 5);
    canvas.addPath(*square, black, red);
    canvas.fillPaths();
    EXPECT_EQ(at(3, 5), GROUND);
    EXPECT_EQ(at(4, 2), 0xFFFF0000u);
    EXPECT_EQ(at(13, 11), 0xFFFF0000u);
    EXPECT_EQ(at(14, 12), GROUND);
}

// Under a clip only the clip's pixels change, and they come out as a whole painting gives them:
// what lies outside is left out, by its place on screen, and the borders keep the first path's
// line colour though that path is left out too.
TEST_F(MapCanvasTest, UnderAClipOnlyItsPixelsChangeAsAWholePaintingGivesThem)
{
    MapTransform transform;
    transform.setScale(0.5); // two pixels a map unit
    transform.setOffset(2, 1);
    canvas.setTransform(transform);
    auto outside = test::rectangle(0, 0, 5, 5); // pixels 2 to 12
    auto across = test::rectangle(8, 0, 18, 10); // pixels 18 to 38
    // Both paintings run these same calls, so the clip is the one difference between them.
    // Clearing the paths matters because the line colour comes from the first one, which must be
    // the black-lined square each time.
    const auto paint = [&] {
        canvas.clear(ground);
        canvas.clearPaths();
        canvas.addPath(*outside, black, red);
        canvas.addPath(*across, white, green);
        canvas.fillPaths();
        // On screen the borders stand at 2.5 * 2 + 2 = 7, left of the clip, and at 13.25 * 2 + 2 =
        // 28.5, through the middle of column 28 inside it.
        canvas.strokeBorders({test::line({{2.5, 0}, {2.5, 14}}), test::line({{13.25, 0}, {13.25, 14}})});
    };
    paint();
    const std::vector<uint8_t> whole = pixels();
    // White is laid down before the clip is set. The painting clears to the ground colour, so a
    // write outside the clip would replace white and be counted.
    canvas.clear(white);
    // Both corners belong to the clip. Column 24 cuts through the second square, which starts at
    // 18, while the first ends at 12 and is missed altogether.
    const display::Bounds clip{24, 0, 39, 29};
    canvas.setClip(clip);
    paint();
    canvas.setClip(std::nullopt);
    const ImageBitMap& picture = canvas.getBitMap();
    // The mismatches are summed and checked once, so a failure gives one number instead of up to
    // 1200 messages.
    size_t differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            differing += at(x, y)
                != (clip.contains(x, y) ? test::pixelAt(whole.data(), picture.getBytesPerRow(), x, y) : 0xFFFFFFFFu);
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(at(28, 5), 0xFF000000u) << "the border in the clip, in the first path's line colour";
    EXPECT_EQ(at(33, 5), 0xFF00FF00u);
}

// Polygons and zigzags of random corners, under clips of a few rows: the clip comes out as a
// whole painting gives it, where the rows cut edges and the corners of strokes too.
TEST_F(MapCanvasTest, RandomShapesUnderAClipComeOutAsAWholePaintingGivesThem)
{
    // The fixed seed repeats the same sequence on each run, so a failing trial can be reproduced.
    std::minstd_rand random(7);
    std::uniform_real_distribution<double> across(0, 40), down(0, 30);
    const int bytesPerRow = canvas.getBitMap().getBytesPerRow();
    size_t differing = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<double> xs, ys;
        auto border = std::make_shared<Polyline2D>();
        // Three to ten corners, in arbitrary order, so outlines may cross themselves. The border
        // gets points of its own and does not follow the polygon.
        for (int i = 0; i < 3 + trial % 8; ++i) {
            xs.push_back(across(random));
            ys.push_back(down(random));
            border->addPoint(Point2D(across(random), down(random)));
        }
        Polygon2D shape(xs.data(), ys.data(), static_cast<unsigned>(xs.size()));
        const auto paint = [&] {
            canvas.clear(ground);
            canvas.clearPaths();
            canvas.addPath(shape, black, red);
            canvas.fillPaths();
            canvas.strokeBorders({border});
        };
        paint();
        const std::vector<uint8_t> whole = pixels();
        const int top = trial % 26;
        // The clip is one to five rows high and stays on the canvas: trial 129 gives columns 3 to
        // 35 and rows 25 to 29, the last row there is.
        const display::Bounds clip{trial % 9, top, 39 - trial % 5, top + trial % 5};
        canvas.setClip(clip);
        paint();
        // Lifted before the next trial, whose first painting has to be a whole one.
        canvas.setClip(std::nullopt);
        for (int y = clip.minY; y <= clip.maxY; ++y)
            for (int x = clip.minX; x <= clip.maxX; ++x)
                differing += at(x, y) != test::pixelAt(whole.data(), bytesPerRow, x, y);
    }
    EXPECT_EQ(differing, 0u);
}

// A label drawn straight through a RastPort of its own: what the canvas must give when it fits.
std::vector<uint8_t> textDrawnDirectly(const char* text, const Font& font, uint32_t colour, int x, int y)
{
    // The same size as the fixture's scene, since the result is compared with the canvas byte for
    // byte.
    ImageBitMap picture(Size(40, 30));
    display::RastPort rastPort;
    rastPort.bitMap = picture.getBitMap();
    rastPort.setAPenColor(GROUND);
    rastPort.rectFill(0, 0, 39, 29);
    rastPort.setAPenColor(colour);
    rastPort.setDrMd(display::JAM1);
    rastPort.setFont(font.getTextFont());
    // Text is placed by its baseline, so the ascent is added to make y the top row of the text.
    rastPort.move(int16_t(x), int16_t(y + rastPort.txBaseline()));
    rastPort.text(text, uint32_t(std::strlen(text)));
    return std::vector<uint8_t>(picture.getMemory(), picture.getMemory() + picture.getBytesPerRow() * 30);
}

TEST_F(MapCanvasTest, ALabelThatFitsExactlyIsTheRastPortsOwnTextAndOneTooWideIsNotDrawn)
{
    const Font font("DejaVu Sans.font", 12);
    display::RastPort measure;
    measure.setFont(font.getTextFont());
    // Measured from the font, so the boxes below are exact to the pixel whatever the glyphs'
    // widths are.
    const int width = measure.textLength("Zel", 3);
    const std::vector<uint8_t> cleared = pixels();

    // Box corners are inclusive: from 4 to 4 + width - 1 is exactly width pixels, so ending at
    // width - 2 is one short. The rows from 5 to 5 + 12 - 1 are counted likewise.
    EXPECT_FALSE(canvas.drawLabel("Zel", Box(4, 5, 4 + width - 2, 5 + 12 - 1), font, white));
    EXPECT_EQ(pixels(), cleared) << "one pixel too narrow";
    EXPECT_FALSE(canvas.drawLabel("Zel", Box(4, 5, 4 + width - 1, 5 + 12 - 2), font, white));
    EXPECT_EQ(pixels(), cleared) << "one pixel too low";
    EXPECT_TRUE(canvas.drawLabel("Zel", Box(4, 5, 4 + width - 1, 5 + 12 - 1), font, white));
    // With no room to spare, centring cannot shift the text, so it must start at the box's own
    // corner.
    EXPECT_EQ(pixels(), textDrawnDirectly("Zel", font, 0xFFFFFFFF, 4, 5));
}

TEST_F(MapCanvasTest, ABoxWithReversedCornersHoldsNoLabel)
{
    const Font font("DejaVu Sans.font", 12);
    const std::vector<uint8_t> cleared = pixels();
    // Even an empty text is refused, although it needs no width. The first box is reversed across,
    // the second down.
    EXPECT_FALSE(canvas.drawLabel("", Box(30, 5, 10, 20), font, white));
    EXPECT_FALSE(canvas.drawLabel("A", Box(10, 25, 35, 5), font, white));
    EXPECT_EQ(pixels(), cleared);
}

TEST_F(MapCanvasTest, ACapitalIsADiscBelowTheBoxWithItsTextOnIt)
{
    const Font font("DejaVu Sans.font", 12);
    canvas.drawCapital("1", Box(10, 2, 29, 5), font, white, red);
    // The disc's centre is (20, 5 + r): well inside it, to the left of the text, is red.
    EXPECT_EQ(at(14, 13), 0xFFFF0000u);
    EXPECT_EQ(at(20, 2), GROUND) << "nothing is drawn in the box itself";
    bool textShown = false;
    for (int y = 5; y < 25; ++y)
        for (int x = 16; x < 25; ++x)
            textShown |= (at(x, y) >> 8 & 0xFF) > 0x80; // white ink over the red disc
    EXPECT_TRUE(textShown);
}

class MapCanvasPictureTest : public MapCanvasTest {
protected:
    // Keeps what changeDirectory returns, so that TearDown can go back before the temporary
    // directory is destroyed with the fixture.
    void SetUp() override { m_previous = platform::changeDirectory(m_directory.path()); }
    void TearDown() override { platform::restoreDirectory(m_previous); }

    std::string path(const std::string& name) const { return m_directory.path() + "/" + name; }

private:
    TemporaryDirectory m_directory;
    int m_previous = -1;
};

TEST_F(MapCanvasPictureTest, APictureSitsAtTheBoxsCornerWhenTheBoxHoldsIt)
{
    // 3 x 2: half-transparent white, opaque red.
    auto bitMap = display::p96AllocBitMap(3, 2, 32, nullptr, display::RGBFB_A8R8G8B8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitMap->pixelRow(y)[x] = x == 0 ? 0x80FFFFFFu : 0xFFFF0000u;
    ASSERT_TRUE(display::writePng(*bitMap, path("alpha.png")));
    const auto picture = PrivateImage::create("alpha.png");
    ASSERT_TRUE(picture->hasMask());

    const std::vector<uint8_t> cleared = pixels();
    // The picture needs three columns and two rows. These boxes offer 2 by 2, then 3 by 1, then
    // reversed sides; the one from (5, 6) to (7, 7) fits exactly.
    EXPECT_FALSE(canvas.drawImage(*picture, Box(5, 6, 6, 7)));
    EXPECT_FALSE(canvas.drawImage(*picture, Box(5, 6, 7, 6)));
    EXPECT_FALSE(canvas.drawImage(*picture, Box(7, 6, 5, 7)));
    EXPECT_EQ(pixels(), cleared) << "too narrow, too low, reversed";
    EXPECT_TRUE(canvas.drawImage(*picture, Box(5, 6, 7, 7)));
    EXPECT_EQ(at(6, 6), 0xFFFF0000u);
    EXPECT_EQ(at(8, 6), GROUND);
    const uint32_t blended = at(5, 7);
    EXPECT_NE(blended, GROUND);
    EXPECT_NE(blended, 0xFFFFFFFFu) << "half of the white over the ground";
}

TEST_F(MapCanvasPictureTest, APictureWithoutAlphaIsDrawnThroughItsMask)
{
    // Pen 0 is black, left out by the mask; pen 1 orange.
    auto pens = display::allocBitMap(2, 1, 1);
    pens->penRow(0)[0] = 0;
    pens->penRow(0)[1] = 1;
    ASSERT_TRUE(ilbm::writeFile(path("pens.ilbm"), ilbm::encodeIlbm(*pens, {0x000000, 0xFF8800})));
    const auto picture = PrivateImage::create("pens.ilbm");
    // No alpha mask was loaded from this file, so leaving out pen 0 has to happen on the drawing
    // path for pictures without one.
    ASSERT_FALSE(picture->hasMask());
    // The box is 8 by 7 for a 2 by 1 picture, which goes to its top-left corner and not its
    // middle: pen 0 falls on (3, 4) and pen 1 on (4, 4).
    canvas.drawImage(*picture, Box(3, 4, 10, 10));
    EXPECT_EQ(at(3, 4), GROUND);
    EXPECT_EQ(at(4, 4), 0xFFFF8800u);
}

} // namespace
