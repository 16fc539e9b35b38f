/*
 * Tests drawing on a 60 by 40 canvas by reading back single pixels or whole bitmaps. The fixture
 * first lays an even ground, so a pixel still of that colour was not drawn on. Some tests draw at
 * once; others put the drawing between beginFrame and showFrame and compare the result with a
 * fresh canvas that shows the same frame in one go. takeChanges is checked as well: its result
 * tells whether the changed areas are known, and its list gives them. The last tests draw a border
 * preview into the same canvas's bitmap.
 */
#include "gui/render/OverlayCanvas.h"

#include "gui/render/ScratchRastPort.h"
#include "gui/toolkit/Circle.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "tests/gui/render/CanvasScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr uint32_t GROUND = 0xFF204060;

// The overlay's frame filled with the ground colour, as after the blit of a territory picture.
class OverlayCanvasTest : public ::testing::Test {
protected:
    OverlayCanvasTest() { paintGround(); }

    void paintGround()
    {
        ImageBitMap picture(Size(60, 40));
        for (uint32_t y = 0; y < 40; ++y)
            for (uint32_t x = 0; x < 60; ++x)
                picture.getBitMap()->pixelRow(int(y))[x] = GROUND;
        overlay.blitBitMap(picture);
    }

    // A picture of the ground colour.
    const ImageBitMap& ground()
    {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                groundPicture.getBitMap()->pixelRow(y)[x] = GROUND;
        return groundPicture;
    }
    uint32_t at(int x, int y) const { return overlay.getBitMap().getBitMap()->pixelRow(y)[x]; }
    // Row by row, without any padding at a row's end, so pixel (x, y) is at y * 60 + x; the
    // arrowhead test relies on that index.
    std::vector<uint32_t> pixels() const
    {
        const display::BitMap& bitMap = *overlay.getBitMap().getBitMap();
        std::vector<uint32_t> all;
        for (int y = 0; y < bitMap.height(); ++y)
            all.insert(all.end(), bitMap.pixelRow(y), bitMap.pixelRow(y) + bitMap.width());
        return all;
    }

    // The order counts: the canvas needs the scene's area and the pens its colour table, so the
    // scene stays first.
    test::CanvasScene scene{60, 40};
    ImageBitMap groundPicture{Size(60, 40)};
    OverlayCanvas overlay{scene.area()};
    Color site{&scene.colours, 255, 34, 102};
    Color blue{&scene.colours, 0, 0, 255};
    Color white{&scene.colours, 255, 255, 255};
};

// One channel of a colour laid over another at the alpha, to within the rasterizer's rounding.
int blendChannel(uint32_t over, uint32_t under, int shift, int alpha)
{
    // Green 34 over 64 at alpha 242 gives 64 + (-30 * 242) / 255 = 64 - 28 = 36, the division
    // being cut toward zero.
    const int top = int(over >> shift & 0xFF), bottom = int(under >> shift & 0xFF);
    return bottom + (top - bottom) * alpha / 255;
}

// Red, green and blue are compared one by one, each to within 1; the alpha byte is left out.
void expectBlend(uint32_t actual, uint32_t over, uint32_t under, int alpha)
{
    for (const int shift : {16, 8, 0})
        EXPECT_NEAR(int(actual >> shift & 0xFF), blendChannel(over, under, shift, alpha), 1)
            << std::hex << actual << " channel " << std::dec << shift;
}

TEST_F(OverlayCanvasTest, ABlitOfALargerPictureCopiesOnlyTheFramesSize)
{
    // Each pixel carries its own place, x in green and y in blue, so a copy with a wrong row
    // length or offset shows. Pixel (59, 39), the last in the frame, must read 0xFF003B27.
    ImageBitMap large(Size(90, 70));
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x)
            large.getBitMap()->pixelRow(y)[x] = 0xFF000000u | uint32_t(x << 8 | y);
    overlay.blitBitMap(large);
    EXPECT_EQ(at(59, 39), 0xFF000000u | (59 << 8 | 39));
    EXPECT_EQ(at(0, 0), 0xFF000000u);
}

TEST_F(OverlayCanvasTest, ABattleSiteIsARingAlongTheOutlineAtAlpha242)
{
    // The left edge runs along x = 10 and reaches back to x = 7.125, so pixel 10 is on the ring
    // and pixel 5 clear of it.
    auto outline = test::rectangle(10, 10, 40, 30);
    overlay.addBattleSite(outline.get(), site);
    overlay.drawBattleSites();
    expectBlend(at(10, 20), 0xFFFF2266, GROUND, 242);
    expectBlend(at(25, 30), 0xFFFF2266, GROUND, 242);
    EXPECT_EQ(at(25, 20), GROUND) << "the inside stays";
    EXPECT_EQ(at(5, 20), GROUND) << "2.875 pixels to either side, no further";
}

// A site's ring is rasterized once and drawn again from what it covered for as long as the map's
// transform stays; the frames show what a fresh canvas draws, also once the transform moved.
TEST_F(OverlayCanvasTest, ABattleSiteDrawnAgainShowsWhatAFreshCanvasDraws)
{
    auto outline = test::rectangle(10, 10, 40, 30);
    MapTransform moved;
    moved.setScale(0.5);
    moved.setOffset(-3, 2);
    const struct {
        const char* what;
        const MapTransform* next;
    } cases[] = {{"at the same transform", nullptr}, {"at another transform", &moved}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OverlayCanvas kept(scene.area());
        const auto frame = [&](OverlayCanvas& canvas) {
            canvas.blitBitMap(ground());
            // Before the site is added, so that the second frame holds one site and not two; a
            // ring laid twice at alpha 242 would come out stronger than the fresh canvas's.
            canvas.clearPaths();
            canvas.addBattleSite(outline.get(), site);
            canvas.drawBattleSites();
        };
        // This frame gives the kept canvas a ring to draw again and is not checked itself. Only
        // the second one is compared, and it must match exactly, without the tolerance of
        // expectBlend.
        frame(kept);
        if (c.next)
            kept.setTransform(*c.next);
        frame(kept);
        OverlayCanvas fresh(scene.area());
        if (c.next)
            fresh.setTransform(*c.next);
        frame(fresh);
        const display::BitMap& expected = *fresh.getBitMap().getBitMap();
        const display::BitMap& shown = *kept.getBitMap().getBitMap();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(shown.pixelRow(y)[x], expected.pixelRow(y)[x]) << "at " << x << ", " << y;
    }
}

TEST_F(OverlayCanvasTest, WithoutRecordsNothingIsDrawn)
{
    const std::vector<uint32_t> before = pixels();
    overlay.drawMoves();
    overlay.drawBattleSites();
    auto outline = test::rectangle(10, 10, 40, 30);
    overlay.addBattleSite(outline.get(), site);
    overlay.clearPaths();
    overlay.drawBattleSites();
    EXPECT_EQ(pixels(), before);
}

TEST_F(OverlayCanvasTest, WaypointDotsAreDrawnOnlyBetweenTheFirstAndTheLastPoint)
{
    const struct {
        std::vector<std::pair<double, double>> points;
        bool dot;
    } cases[] = {
        {{}, false},
        {{{30, 20}}, false},
        {{{10, 20}, {50, 20}}, false},
        {{{10, 20}, {30, 20}, {50, 20}}, true},
    };
    for (const auto& c : cases) {
        paintGround();
        auto path = std::make_shared<Polyline2D>();
        for (const auto& [x, y] : c.points)
            path->addPoint(Point2D(x, y));
        const std::vector<uint32_t> before = pixels();
        overlay.clearPaths();
        overlay.addMovePath(path.get(), white, false);
        overlay.drawMoves();
        // 4.5 pixels below the middle: under a dot of 5.5, outside a body 2.875 wide each side.
        EXPECT_EQ(at(30, 24) != GROUND, c.dot) << c.points.size() << " points";
        if (c.points.size() < 2) {
            EXPECT_EQ(pixels(), before) << c.points.size() << " points draw nothing";
        } else {
            // (20, 20) lies on the body, clear of the dot that starts at x = 24.5 and of a head
            // that starts at x = 40. White over the ground's red at alpha 166 gives 32 + 223 * 166
            // / 255 = 177.
            expectBlend(at(20, 20), 0xFFFFFFFF, GROUND, 166);
            EXPECT_EQ(at(10, 24), GROUND) << "no dot at the start";
            EXPECT_EQ(at(50, 24), GROUND) << "no dot at the tip";
        }
    }
}

TEST_F(OverlayCanvasTest, DashedAndSolidMovesEndInTheSameArrowhead)
{
    auto path = test::line({{5, 20}, {55, 20}});
    const auto drawn = [&](bool dashed) {
        paintGround();
        overlay.clearPaths();
        overlay.addMovePath(path.get(), white, dashed);
        overlay.drawMoves();
        return pixels();
    };
    const std::vector<uint32_t> solid = drawn(false);
    const std::vector<uint32_t> dashed = drawn(true);
    // The arrowhead: the last 10 pixels, up to the tip at x = 55.
    for (int y = 14; y <= 26; ++y)
        for (int x = 46; x < 60; ++x)
            EXPECT_EQ(solid[size_t(y * 60 + x)], dashed[size_t(y * 60 + x)]) << x << ", " << y;
    EXPECT_NE(solid[20 * 60 + 9], GROUND);
    EXPECT_NE(solid, dashed) << "the bodies differ";
    EXPECT_EQ(solid[26 * 60 + 50], GROUND) << "the head is 5 pixels to each side";
}

TEST_F(OverlayCanvasTest, ADashedBodyIsFourPixelsOnAndFourOff)
{
    auto path = test::line({{5, 20}, {55, 20}});
    overlay.addMovePath(path.get(), white, true);
    overlay.drawMoves();
    // From the start at x = 5 the dashes cover 5 to 9 and 13 to 17, the gaps 9 to 13 and 17 to 21.
    // Two pixels are probed in each, so a wrong length or phase fails.
    const struct {
        int x;
        bool drawn;
    } cases[] = {{6, true}, {8, true}, {10, false}, {12, false}, {14, true}, {16, true}, {18, false}, {20, false}};
    for (const auto& c : cases)
        EXPECT_EQ(at(c.x, 20) != GROUND, c.drawn) << c.x;
}

TEST_F(OverlayCanvasTest, TheMoveHandleShowsItsDiscSpokesAndCount)
{
    const Font font("DejaVu Sans.font", 16);
    overlay.drawMoveHandle(Circle(Location(30, 20), 15), blue, white, font, "3");
    const uint32_t disc = at(40, 24);
    // The disc keeps little of the ground's red, about 32 - 32 * 179 / 255 = 10, so a red above
    // 0x60 in the spoke's pixels can only come from the white mark.
    expectBlend(disc, 0xFF0000FF, GROUND, 179);
    // The upward spoke, 1.1 pixels wide along x = 30, lightens the pixels on both sides of it.
    EXPECT_GT(at(29, 10) >> 16 & 0xFF, 0x60u);
    EXPECT_GT(at(30, 10) >> 16 & 0xFF, 0x60u);
    EXPECT_EQ(at(32, 10), disc);
    EXPECT_EQ(at(30, 3), GROUND) << "outside the disc";
    // Which pixels a digit fills depends on the font, so one pixel of full white in the area is
    // enough; a blended edge pixel does not count.
    bool countShown = false;
    for (int y = 24; y < 36; ++y)
        for (int x = 24; x < 36; ++x)
            countShown |= at(x, y) == 0xFFFFFFFFu;
    EXPECT_TRUE(countShown) << "the count in the lower sector, in the mark's pen";
}

TEST_F(OverlayCanvasTest, ThePainterDrawsInTheScreensPens)
{
    overlay.setPen(white);
    // The far edge is left out: the fill covers x from 2 to 5, and 2 + 4 = 6 is ground. The frame
    // below likewise has its last pixel at 10 + 5 - 1 = 14.
    overlay.fillRect(Rectangle(Location(2, 3), Size(4, 2)));
    overlay.drawRect(Rectangle(Location(10, 10), Size(5, 5)));
    EXPECT_EQ(at(2, 3), 0xFFFFFFFFu);
    EXPECT_EQ(at(5, 4), 0xFFFFFFFFu);
    EXPECT_EQ(at(6, 4), GROUND);
    EXPECT_EQ(at(14, 14), 0xFFFFFFFFu);
    EXPECT_EQ(at(12, 12), GROUND) << "a frame, not a fill";
}

// A picture of a gradient, so that a pixel copied from the wrong place shows.
void paintGradient(ImageBitMap& picture)
{
    // The largest channels are 59 * 4 = 236, 39 * 6 = 234 and 59 + 39 = 98, so none spills into
    // the next. Pixel (12, 12) is 0xFF304818.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            picture.getBitMap()->pixelRow(y)[x] = 0xFF000000u | uint32_t(x * 4 << 16 | y * 6 << 8 | (x + y));
}

// A frame shown after another shows what a fresh canvas shows for it in one frame, whatever the
// frame before drew and whatever changed between: the steps that went, came, moved or changed
// their order, translucent ones over and under them, the picture painted again in part.
TEST_F(OverlayCanvasTest, AFrameShownAfterAnotherShowsWhatAFreshCanvasShows)
{
    ImageBitMap picture(Size(60, 40));
    paintGradient(picture);
    ImageBitMap other(Size(60, 40));
    const Font font("DejaVu Sans.font", 16);
    auto outline = test::rectangle(5, 5, 25, 20);
    auto path = test::line({{8, 30}, {30, 28}, {52, 10}});
    auto bent = test::line({{8, 30}, {30, 32}, {52, 10}});
    const auto fill = [](OverlayCanvas& c, const Color& pen, int x, int y) {
        c.setPen(pen);
        c.fillRect(Rectangle(Location(x, y), Size(6, 4)));
    };
    using Frame = std::function<void(OverlayCanvas&)>;
    const auto nothing = [](OverlayCanvas&) {};
    // The inner step is captured by value, since the parameter ends with this call while the
    // returned function runs later. What is captured by reference lives as long as the test.
    const auto siteAnd = [&](Frame under) {
        return [&, under](OverlayCanvas& c) {
            under(c);
            c.addBattleSite(outline.get(), site);
            c.drawBattleSites();
        };
    };
    // Each row is a pair of frames for one canvas: last is shown, then meanwhile runs, then next
    // is shown and judged.
    const struct {
        const char* what;
        Frame last;
        Frame next;
        // Between the frames.
        std::function<void()> meanwhile = [] {};
        // The area in which meanwhile changed the picture, handed to the second showFrame. Both
        // corners belong to it, so {4, 4, 8, 8} holds the changed pixel (6, 6).
        std::optional<display::Bounds> repainted = std::nullopt;
        const ImageBitMap* lastOver = nullptr;
    } cases[] = {
        {"a battle site gone", siteAnd(nothing), nothing},
        {"a battle site come", nothing, siteAnd(nothing)},
        {"a fill come under a battle site", siteAnd(nothing), siteAnd([&](OverlayCanvas& c) { fill(c, blue, 4, 8); })},
        {"a fill come over a battle site", siteAnd(nothing), [&](OverlayCanvas& c) { siteAnd(nothing)(c); fill(c, blue, 4, 8); }},
        {"a fill moved under a battle site", siteAnd([&](OverlayCanvas& c) { fill(c, blue, 4, 8); }),
            siteAnd([&](OverlayCanvas& c) { fill(c, blue, 30, 30); })},
        {"a fill in another pen", [&](OverlayCanvas& c) { fill(c, blue, 10, 10); },
            [&](OverlayCanvas& c) { fill(c, white, 10, 10); }},
        {"two fills over each other in the other order",
            [&](OverlayCanvas& c) { fill(c, blue, 10, 10); fill(c, white, 12, 11); },
            [&](OverlayCanvas& c) { fill(c, white, 12, 11); fill(c, blue, 10, 10); }},
        {"a move bent", [&](OverlayCanvas& c) { c.addMovePath(path.get(), white, true); c.drawMoves(); },
            [&](OverlayCanvas& c) { c.addMovePath(bent.get(), white, true); c.drawMoves(); }},
        {"the move handle moved", [&](OverlayCanvas& c) { c.drawMoveHandle(Circle(Location(30, 20), 12), blue, white, font, "7"); },
            [&](OverlayCanvas& c) { c.drawMoveHandle(Circle(Location(34, 22), 12), blue, white, font, "7"); }},
        {"a text changed", [&](OverlayCanvas& c) { c.setFont(font); c.setPen(white); c.drawText("42", Location(30, 5)); },
            [&](OverlayCanvas& c) { c.setFont(font); c.setPen(white); c.drawText("43", Location(30, 5)); }},
        {"the picture painted again under a battle site", siteAnd(nothing), siteAnd(nothing),
            [&] { picture.getBitMap()->pixelRow(6)[6] = 0xFF0A0B0C; }, display::Bounds{4, 4, 8, 8}},
        {"the drag preview between", siteAnd(nothing), siteAnd(nothing),
            [&] { overlay.getScratchBitMap().getBitMap()->pixelRow(30)[50] = 0xFF123456u; }},
        {"drawing between the frames", siteAnd(nothing), siteAnd(nothing), [&] { fill(overlay, white, 40, 30); }},
        {"over another picture", siteAnd(nothing), siteAnd(nothing), [] {}, std::nullopt, &other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the pixel that the repainted row changes, so that no row depends on the ones
        // before.
        paintGradient(picture);
        const ImageBitMap& lastOver = c.lastOver ? *c.lastOver : picture;
        overlay.beginFrame();
        c.last(overlay);
        overlay.showFrame(lastOver, std::nullopt, true);
        overlay.clearPaths();
        // No frame is open here, so a fill made by the row goes straight onto the canvas, and the
        // next frame has to remove it.
        c.meanwhile();
        overlay.beginFrame();
        c.next(overlay);
        // Not whole: the canvas itself must find what differs. In the last row it is told of no
        // repainted area though the picture is another one, so it has to notice that too.
        overlay.showFrame(picture, c.repainted, false);
        overlay.clearPaths();
        OverlayCanvas fresh(scene.area());
        fresh.beginFrame();
        c.next(fresh);
        fresh.showFrame(picture, std::nullopt, true);
        const display::BitMap& expected = *fresh.getBitMap().getBitMap();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(at(x, y), expected.pixelRow(y)[x]) << "at " << x << ", " << y;
    }
}

// The corners are inclusive, so {38, 28, 42, 32} covers 5 by 5 pixels. An empty list covers
// nothing.
bool covers(const std::vector<display::Bounds>& areas, int x, int y)
{
    return std::any_of(areas.begin(), areas.end(),
        [x, y](const display::Bounds& a) { return x >= a.minX && x <= a.maxX && y >= a.minY && y <= a.maxY; });
}

// A frame like the last is drawn again only where it differs, and where the picture was painted
// again: a pixel changed behind the canvas's back elsewhere stays as it is, and the changes are
// those areas; a frame painted whole copies all and may have changed anything.
TEST_F(OverlayCanvasTest, AFrameIsDrawnAgainOnlyWhereItDiffersFromTheLast)
{
    ImageBitMap picture(Size(60, 40));
    paintGradient(picture);
    std::vector<display::Bounds> changes;
    const auto frame = [&](int x, const std::optional<display::Bounds>& repainted, bool whole) {
        overlay.beginFrame();
        overlay.setPen(white);
        overlay.fillRect(Rectangle(Location(x, 10), Size(5, 5)));
        overlay.setPen(blue);
        overlay.fillRect(Rectangle(Location(50, 30), Size(5, 5)));
        overlay.showFrame(picture, repainted, whole);
    };
    frame(10, std::nullopt, true);
    EXPECT_FALSE(overlay.takeChanges(changes)) << "copied whole";
    // Written straight into the bitmap, unknown to the canvas: one marker on bare picture, one
    // inside the blue fill. Whether each survives shows what the next frame touched.
    constexpr uint32_t AMISS = 0xFF010203;
    overlay.getBitMap().getBitMap()->pixelRow(30)[40] = AMISS;
    overlay.getBitMap().getBitMap()->pixelRow(32)[52] = AMISS;

    // The white fill goes from columns 10 to 14 over to columns 20 to 24, so both places must be
    // redrawn and reported.
    frame(20, std::nullopt, false);
    ASSERT_TRUE(overlay.takeChanges(changes));
    EXPECT_EQ(at(12, 12), picture.getBitMap()->pixelRow(12)[12]) << "the fill that moved is gone";
    EXPECT_EQ(at(22, 12), white.getARGB());
    EXPECT_TRUE(covers(changes, 12, 12) && covers(changes, 22, 12));
    EXPECT_EQ(at(40, 30), AMISS) << "not drawn over: not copied";
    EXPECT_EQ(at(52, 32), AMISS) << "an unchanged step is not drawn again";
    EXPECT_FALSE(covers(changes, 40, 30) || covers(changes, 52, 32));

    // The steps are the same as before, so only the area named as painted again is redone and
    // reported.
    frame(20, display::Bounds{38, 28, 42, 32}, false);
    ASSERT_TRUE(overlay.takeChanges(changes));
    EXPECT_EQ(at(40, 30), picture.getBitMap()->pixelRow(30)[40]) << "the area painted again is given back";
    EXPECT_TRUE(covers(changes, 40, 30));
    EXPECT_FALSE(covers(changes, 22, 12));

    frame(20, std::nullopt, true);
    EXPECT_FALSE(overlay.takeChanges(changes)) << "painted whole";
    EXPECT_EQ(at(52, 32), blue.getARGB());
}

// Drawing outside a frame is done at once: what changed is what it drew; a whole copy, or
// drawing past the canvas, may have changed anything.
TEST_F(OverlayCanvasTest, DrawingOutsideAFrameChangesWhatItDrew)
{
    std::vector<display::Bounds> changes;
    overlay.blitBitMap(ground());
    EXPECT_FALSE(overlay.takeChanges(changes)) << "copied whole";
    overlay.setPen(white);
    overlay.fillRect(Rectangle(Location(10, 10), Size(5, 5)));
    EXPECT_EQ(at(12, 12), white.getARGB());
    ASSERT_TRUE(overlay.takeChanges(changes));
    EXPECT_TRUE(covers(changes, 12, 12));
    EXPECT_FALSE(covers(changes, 40, 30));
    // An empty list with a true result means that nothing changed; false means that the areas are
    // not known. Asking also starts the record anew.
    ASSERT_TRUE(overlay.takeChanges(changes));
    EXPECT_TRUE(changes.empty()) << "nothing since";

    // The returned bitmap can be written without the canvas seeing it, so asking for it is enough
    // to lose track, even if nothing is written.
    overlay.getScratchBitMap();
    EXPECT_FALSE(overlay.takeChanges(changes)) << "drawn past the canvas";
}

// The preview over the overlay's bitmap, the screen's pen 0 its background.
class DragPreviewTest : public OverlayCanvasTest {
protected:
    // Each 32-bit channel repeats one byte, so its upper byte gives the pixel's channel: 0x50,
    // 0x60 and 0x70 become BACKGROUND.
    DragPreviewTest() { scene.colours.setRGB32(0, 0x50505050, 0x60606060, 0x70707070); }

    static constexpr uint32_t BACKGROUND = 0xFF506070;
    ScratchRastPort preview{overlay.getBitMap()};
};

TEST_F(DragPreviewTest, BordersOutsideTheGadgetLeaveOnlyTheBackground)
{
    // All three points lie above y = 0, but the last stretch crosses the bitmap's columns, so
    // leaving out lines by x alone would not do. No ground colour may remain either, as the
    // preview covers the whole bitmap.
    auto outside = test::line({{-50, -50}, {-10, -20}, {100, -5}});
    preview.addShape(outside.get());
    MapTransform transform;
    preview.draw(transform);
    for (const uint32_t pixel : pixels())
        ASSERT_EQ(pixel, BACKGROUND);
}

TEST_F(DragPreviewTest, ABorderIsAnAliasedBlackLineUpToTheGadgetsEdge)
{
    // The offset moves the level line from y = 10 to 15. The diagonal runs from (0, 5) toward
    // (100, 55) and leaves at the right edge near y = 35, so both lines have to be cut there.
    auto across = test::line({{-20, 10}, {80, 10}});
    auto diagonal = test::line({{0, 0}, {100, 50}});
    preview.addShape(across.get());
    preview.addShape(diagonal.get());
    MapTransform transform;
    transform.setOffset(0, 5);
    preview.draw(transform);
    EXPECT_EQ(at(0, 15), 0xFF000000u);
    EXPECT_EQ(at(59, 15), 0xFF000000u);
    EXPECT_EQ(at(30, 14), BACKGROUND);
    for (const uint32_t pixel : pixels())
        ASSERT_TRUE(pixel == BACKGROUND || pixel == 0xFF000000u) << std::hex << pixel;
}

} // namespace
