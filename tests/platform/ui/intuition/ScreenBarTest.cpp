/*
 * Checks how the bar at the top of a screen is drawn and how high it is. One test looks at the
 * composed screen and its golden image, one draws a bar by itself to measure where the title's ink
 * falls, and one derives the height from the font. The height leaves out the trim line, which the
 * drawn bitmap includes.
 */
#include "platform/ui/intuition/ScreenBar.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/FontEngine.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/testing/Headless.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Opaque colours as the bitmaps hold them, matching pens 0, 1 and 2 of the game's palette.
constexpr uint32_t GREY = 0xFF888888;
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t WHITE = 0xFFFFFFFF;

TEST(ScreenBarTest, TheScreenShowsItsBarOverTheBackdrop)
{
    testing::Headless headless;
    ASSERT_TRUE(headless.settle());
    const auto shown = headless.capture();
    ASSERT_TRUE(shown);
    test::expectMatchesGolden(*shown, "screen-bar");
    // Sampled in the last column, far from the title at the left. Rows 0 to 17 are ground, row 18
    // is the trim and row 19 is the first of the backdrop.
    EXPECT_EQ(shown->pixelRow(0)[799], WHITE) << "the bar's ground";
    EXPECT_EQ(shown->pixelRow(17)[799], WHITE);
    EXPECT_EQ(shown->pixelRow(18)[799], BLACK) << "the trim line below it";
    EXPECT_EQ(shown->pixelRow(19)[0], GREY) << "the backdrop from where windows start";
    EXPECT_EQ(shown->pixelRow(599)[799], GREY);
}

TEST(ScreenBarTest, TheTitleStartsFourPixelsInAndSitsInTheBar)
{
    display::TextAttr attr{"DejaVu Sans.font", 14, display::FS_NORMAL, display::FPF_DESIGNED};
    display::TextFont* font = display::openDiskFont(attr);
    ASSERT_TRUE(font);
    display::ColorMap colors;
    colors.loadRGB32(testing::GAME_PALETTE);
    const auto bar = detail::drawScreenBar(300, "I", *font, colors);
    ASSERT_TRUE(bar);
    // 18 rows for a font of 14, and one more for the trim line.
    EXPECT_EQ(bar->height(), 19);
    int firstInk = -1, top = -1, bottom = -1;
    // Stops short of row 18, since the black trim would otherwise count as ink of the title.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 300; ++x)
            if (bar->pixelRow(y)[x] != WHITE) {
                // Rows are visited from top to bottom. The left edge therefore needs a minimum
                // over all rows, while the first inked row is the top and the latest one the
                // bottom.
                firstInk = firstInk < 0 ? x : std::min(firstInk, x);
                top = top < 0 ? y : top;
                bottom = y;
            }
    EXPECT_GE(firstInk, detail::BAR_TITLE_LEFT);
    // Leaves 2 pixels for the empty space a glyph may have on its left.
    EXPECT_LE(firstInk, detail::BAR_TITLE_LEFT + 2);
    EXPECT_GE(top, 2);
    EXPECT_LE(bottom, 2 + font->baseline()) << "a capital ends on the baseline";
    display::closeFont(font);
}

TEST(ScreenBarTest, TheBarFollowsTheScreenFont)
{
    // Each height is the font size plus 4, two pixels above and two below, so 24 gives 28.
    const struct {
        uint16_t size;
        int barHeight;
    } cases[] = {{12, 16}, {14, 18}, {24, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        display::TextAttr attr{"DejaVu Sans.font", c.size, display::FS_NORMAL, display::FPF_DESIGNED};
        display::TextFont* font = display::openDiskFont(attr);
        ASSERT_TRUE(font);
        EXPECT_EQ(detail::screenBarHeight(*font), c.barHeight);
        display::closeFont(font);
    }
}

} // namespace
} // namespace ui
