/*
 * Checks the arithmetic that places labels, badges and the move handle, without drawing anything.
 * A map box first becomes a PixelBox, whose edges both count, and the label and badge layouts then
 * work in whole pixels from it. The expected numbers are worked out by hand, and the tests share
 * no state beyond the identity matrix.
 */
#include "gui/render/AggColor.h"
#include "gui/render/BadgeDisc.h"
#include "gui/render/LabelLayout.h"
#include "gui/render/MoveHandleShape.h"
#include "gui/render/PixelBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The identity matrix: map units are pixels.
const agg::trans_affine IDENTITY;

// With the identity matrix the arguments are pixels themselves, and right and bottom belong to the
// box: 5 to 44 is 40 wide.
PixelBox pixels(double left, double top, double right, double bottom)
{
    return PixelBox(IDENTITY, Box(left, top, right, bottom));
}

TEST(LabelLayout, SplitsAtEachLineFeedAndKeepsAnEmptyLastLine)
{
    // A text with n line feeds gives n + 1 lines, so the empty text still has one.
    const struct {
        const char* text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"Italy", {"Italy"}},
        {"Argentina\nChile", {"Argentina", "Chile"}},
        {"A\n", {"A", ""}},
        {"", {""}},
        {"\n\n", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelLayout::splitLines(c.text), c.lines) << c.text;
}

TEST(LabelLayout, CentresTheBlockInTheBoxAndEachLineInTheBlock)
{
    // A box 100 wide and 40 high whose top-left pixel is (10, 20).
    const auto corners = LabelLayout::place({60, 30}, 10, pixels(10, 20, 109, 59));
    ASSERT_TRUE(corners);
    ASSERT_EQ(corners->size(), 2u);
    // The block is 60 wide and two lines of 10 high. It starts (100 - 60) / 2 = 20 in and (40 -
    // 20) / 2 = 10 down; the second line is set in by a further (60 - 30) / 2 = 15, which makes
    // 35.
    EXPECT_EQ((*corners)[0].x, 10 + 20);
    EXPECT_EQ((*corners)[0].y, 20 + 10);
    EXPECT_EQ((*corners)[1].x, 10 + 35);
    EXPECT_EQ((*corners)[1].y, 20 + 20);
}

TEST(LabelLayout, ABlockFitsOnlyWhenBothItsSidesDo)
{
    // Each line counts 12 pixels of height. Rows 7 to 18 hold one line exactly; two need 24, which
    // 7 to 30 gives and 7 to 29 misses by one. A reversed box refuses even a line of width 0.
    const struct {
        const char* what;
        std::vector<int> widths;
        PixelBox box;
        bool fits;
    } cases[] = {
        {"exactly the box", {40}, pixels(5, 7, 44, 18), true},
        {"one pixel wider", {41}, pixels(5, 7, 44, 18), false},
        {"one pixel higher", {40, 40}, pixels(5, 7, 44, 29), false},
        {"two lines exactly", {40, 40}, pixels(5, 7, 44, 30), true},
        {"a box whose right lies left of its left", {0}, pixels(50, 7, 20, 30), false},
        {"a box whose bottom lies above its top", {0}, pixels(5, 70, 44, 30), false},
    };
    for (const auto& c : cases) {
        const auto corners = LabelLayout::place(c.widths, 12, c.box);
        EXPECT_EQ(corners.has_value(), c.fits) << c.what;
        if (corners && c.widths.front() == 40) {
            EXPECT_EQ((*corners)[0].x, 5) << c.what << ": a block as wide as its box starts at its left";
        }
    }
}

TEST(LabelLayout, AnEmptyLastLineCountsWithTheLineHeight)
{
    // "A\n": the block is two lines high, so it fits 24 pixels and not 23.
    EXPECT_TRUE(LabelLayout::place({8, 0}, 12, pixels(0, 0, 9, 23)));
    EXPECT_FALSE(LabelLayout::place({8, 0}, 12, pixels(0, 0, 9, 22)));
}

TEST(PixelBox, CountsBothEdgesAndHoldsNothingWhenReversed)
{
    // Scaling comes first, then the shift: left is 10 * 0.5 + 3 = 8 and right 28, so the width is
    // 28 - 8 + 1 = 21. The bottom, 41 * 0.5 + 4 = 24.5, counts as row 24, which gives 24 - 14 + 1
    // = 11 rows.
    agg::trans_affine matrix = agg::trans_affine_scaling(0.5) * agg::trans_affine_translation(3, 4);
    const PixelBox box(matrix, Box(10, 20, 50, 41));
    EXPECT_EQ(box.left(), 8);
    EXPECT_EQ(box.top(), 14);
    EXPECT_EQ(box.size().width, 21u);
    EXPECT_EQ(box.size().height, 11u);
    EXPECT_TRUE(box.fits(Size(21, 11)));
    EXPECT_FALSE(box.fits(Size(22, 1)));

    const PixelBox reversed = pixels(30, 0, 10, 10);
    EXPECT_EQ(reversed.size().width, 0u) << "not a huge unsigned number";
    // Not even an empty size fits, so a reversed box is told apart from one that is merely small.
    EXPECT_FALSE(reversed.fits(Size(0, 0)));
}

TEST(BadgeDisc, HangsBelowTheBoxCentredOnIt)
{
    // The radius is half the larger side plus 2, here 10 / 2 + 2 = 7. The box is 40 wide, so the
    // centre is at 100 + 20 = 120 across and 69 + 7 = 76 down; the text starts half its own size
    // before that, at (116, 71).
    const BadgeDisc marker(Size(8, 10), pixels(100, 50, 139, 69));
    EXPECT_EQ(marker.radius(), 7.0);
    EXPECT_EQ(marker.centre().x, 120);
    EXPECT_EQ(marker.centre().y, 76);
    EXPECT_EQ(marker.textCorner().x, 116);
    EXPECT_EQ(marker.textCorner().y, 71);
    // The larger side sets the radius.
    EXPECT_EQ(BadgeDisc(Size(20, 10), pixels(0, 0, 9, 9)).radius(), 12.0);
}

TEST(MoveHandleShape, SpokesSignsAndCountSitWhereTheHandleShowsThem)
{
    // The lower spokes end 22 * 0.866 = 19.053 to either side and 11 below the centre. The signs
    // lie halfway out between the upward spoke and a lower one: 9.526 across and 5.5 up.
    const MoveHandleShape shape(Circle(Location(100, 100), 22));
    const struct {
        const char* what;
        Point2D actual;
        Point2D expected;
    } points[] = {
        {"spoke up", shape.spokeEnds()[0], {100, 78}},
        {"spoke lower left", shape.spokeEnds()[1], {80.947, 111}},
        {"spoke lower right", shape.spokeEnds()[2], {119.053, 111}},
        {"plus", shape.plusCentre(), {90.474, 94.5}},
        {"minus", shape.minusCentre(), {109.526, 94.5}},
    };
    for (const auto& p : points) {
        EXPECT_NEAR(p.actual.x, p.expected.x, 0.001) << p.what;
        EXPECT_NEAR(p.actual.y, p.expected.y, 0.001) << p.what;
    }
    EXPECT_NEAR(shape.barLength(), 10.56, 1e-9);
    const Location count = shape.countCorner(Size(8, 11));
    // The text, 8 wide, is centred across: 100 - 4 = 96.
    EXPECT_EQ(count.x, 96);
    EXPECT_EQ(count.y, 106);
}

TEST(AggColor, FractionsRoundToTheNearestByte)
{
    // 0.65 * 255 is 165.75, which cutting off would turn into 165; 0.95 * 255 is 242.25 and rounds
    // down.
    EXPECT_EQ(toColorByte(0.65), 166);
    EXPECT_EQ(toColorByte(0.95), 242);
    EXPECT_EQ(toColorByte(0.0), 0);
    EXPECT_EQ(toColorByte(1.0), 255);
    const agg::rgba8 colour = toRgba8(agg::rgba(1.0, 34 / 255.0, 102 / 255.0, 0.95));
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, 34);
    EXPECT_EQ(colour.b, 102);
    EXPECT_EQ(colour.a, 242);
}

} // namespace
