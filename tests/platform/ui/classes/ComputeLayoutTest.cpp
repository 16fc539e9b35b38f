/*
 * Checks the arithmetic of ui::computeLayout and ui::measureLayout against two tables of cases,
 * without opening a window. Small builders make a spec; others take a spec by value, change it and
 * hand it back, so they nest inside one table entry. The first table gives a spec and a box and
 * expects the place of each child. The second gives a spec alone and expects its minimum, nominal
 * and maximum size.
 */
#include "platform/ui/classes/ComputeLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::Alignment;
using ui::Box;
using ui::ChildSpec;
using ui::Extent;
using ui::LayoutSpec;

// A child of that minimum and nominal width (height 10 and 20) and weights.
ChildSpec child(int32_t minimumWidth, int32_t nominalWidth, uint32_t weight = 100, uint32_t heightWeight = 100)
{
    ChildSpec spec;
    spec.minimum = {minimumWidth, 10};
    spec.nominal = {nominalWidth, 20};
    // A weight is a share of the room left once the minimum sizes are given out. Weight 0 takes no
    // share, and the child keeps its nominal size where there is room for it.
    spec.weightedWidth = weight;
    spec.weightedHeight = heightWeight;
    return spec;
}

ChildSpec withMaximum(ChildSpec spec, Extent maximum)
{
    spec.maximum = maximum;
    return spec;
}

// The minimum asked for is kept apart from the child's own, and the larger one counts on each
// axis: {80, 0} on a child with minimum 120 x 10 changes nothing.
ChildSpec asked(ChildSpec spec, Extent minimum)
{
    spec.minimumAsked = minimum;
    return spec;
}

LayoutSpec row(std::vector<ChildSpec> children, Alignment horizontal = Alignment::Start,
               Alignment vertical = Alignment::Start)
{
    LayoutSpec spec;
    spec.horizontalAlignment = horizontal;
    spec.verticalAlignment = vertical;
    spec.children = std::move(children);
    return spec;
}

LayoutSpec even(LayoutSpec spec)
{
    spec.evenSize = true;
    return spec;
}

LayoutSpec framed(LayoutSpec spec)
{
    // Left is 4 and top is 6, and both axes lose 8 in all. ROW's 300 x 40 shrinks to 292 x 32 from
    // (14, 11), and two equal children with 4 between them get (292 - 4) / 2 = 144 each.
    spec.frame = {4, 6, 4, 2};
    spec.spaceInner = 4;
    return spec;
}

LayoutSpec column(LayoutSpec spec)
{
    // Now the height weights divide the box and the widths are fitted across it; the children stay
    // in the order given.
    spec.vertical = true;
    return spec;
}

struct LayoutCase {
    const char* what;
    LayoutSpec spec;
    Box available;
    bool fits;
    // One box for each child, in the children's order, also where fits is false: children that
    // overflow are still placed.
    std::vector<Box> boxes;
};

// Starts away from the origin, so that a result which forgets the offset of the available box does
// not match.
const Box ROW{10, 5, 300, 40};

// Minimums of 100 and 20 leave 180 of 300, so two equal weights gain 90 each and end at 190 and
// 110. With 101 pixels for three equal weights each gets 33, and the 2 left over go to the first
// two. In the column, minimum heights of 10 leave 80 of 100, shared 1 to 3 as 20 and 60, which
// gives 30 and 70.
const LayoutCase LAYOUT_CASES[] = {
    {"extra room goes by weight", row({child(0, 0, 100), child(0, 0, 100), child(0, 0, 200)}), ROW, true,
     {{10, 5, 75, 40}, {85, 5, 75, 40}, {160, 5, 150, 40}}},
    {"weighted children start from their minimum", row({child(100, 150, 1), child(20, 20, 1)}), ROW, true,
     {{10, 5, 190, 40}, {200, 5, 110, 40}}},
    {"the remainder pixels go one each to the first weighted children",
     row({child(0, 0, 1), child(0, 0, 0), child(0, 0, 1), child(0, 0, 1)}), {0, 0, 101, 40}, true,
     {{0, 0, 34, 40}, {34, 0, 0, 40}, {34, 0, 34, 40}, {68, 0, 33, 40}}},
    {"weight 0 keeps the natural size, aligned left", row({child(10, 50, 0), child(10, 50, 0)}, Alignment::Start),
     ROW, true, {{10, 5, 50, 40}, {60, 5, 50, 40}}},
    {"weight 0 everywhere, centred", row({child(10, 50, 0), child(10, 50, 0)}, Alignment::Center), ROW, true,
     {{110, 5, 50, 40}, {160, 5, 50, 40}}},
    {"weight 0 everywhere, aligned right", row({child(10, 50, 0), child(10, 50, 0)}, Alignment::End), ROW, true,
     {{210, 5, 50, 40}, {260, 5, 50, 40}}},
    {"a natural child beside a weighted one", row({child(10, 50, 0), child(10, 50, 100)}, Alignment::End), ROW, true,
     {{10, 5, 50, 40}, {60, 5, 250, 40}}},
    {"a child stops at its maximum, the others take the rest",
     row({withMaximum(child(0, 0), {40, 1000}), child(0, 0), child(0, 0)}), ROW, true,
     {{10, 5, 40, 40}, {50, 5, 130, 40}, {180, 5, 130, 40}}},
    {"every child at its maximum leaves the rest to the alignment",
     row({withMaximum(child(0, 0), {40, 1000}), withMaximum(child(0, 0), {60, 1000})}, Alignment::Center), ROW, true,
     {{110, 5, 40, 40}, {150, 5, 60, 40}}},
    {"even size: every child as large as the largest nominal one",
     even(row({child(10, 30, 0), child(10, 80, 0), child(10, 50, 0)})), ROW, true,
     {{10, 5, 80, 40}, {90, 5, 80, 40}, {170, 5, 80, 40}}},
    {"even size with weights shares the rest evenly", even(row({child(10, 30), child(10, 90)})), ROW, true,
     {{10, 5, 150, 40}, {160, 5, 150, 40}}},
    {"the minimum is the larger of the domain and the one asked for",
     row({asked(child(120, 120), {80, 0}), asked(child(40, 40), {150, 0})}), ROW, true,
     {{10, 5, 135, 40}, {145, 5, 165, 40}}},
    {"a nominal size taken as minimum", row({[] {
         // The flag makes 200 the minimum instead of 10. With the neighbour's 10 that leaves 90,
         // so each child gains 45: 245 and 55.
         ChildSpec c = child(10, 200);
         c.nominalIsMinimum = true;
         return c;
     }(), child(10, 10)}), ROW, true, {{10, 5, 245, 40}, {255, 5, 55, 40}}},
    {"a natural child too wide gives way to its minimum", row({child(100, 400, 0), child(50, 50, 100)}), ROW, true,
     {{10, 5, 100, 40}, {110, 5, 200, 40}}},
    {"overflow: every child keeps its minimum and it does not fit", row({child(200, 200), child(200, 200)}), ROW,
     false, {{10, 5, 200, 40}, {210, 5, 200, 40}}},
    {"a domain wider than the box does not fit", row({child(301, 301, 0)}), ROW, false, {{10, 5, 301, 40}}},
    {"a box smaller than the frame does not fit", framed(row({child(0, 0)})), {0, 0, 6, 40}, false,
     {{4, 6, 0, 32}}},
    {"frame and inner spacing", framed(row({child(0, 0), child(0, 0)})), ROW, true,
     {{14, 11, 144, 32}, {162, 11, 144, 32}}},
    {"height weight 0 keeps the natural height, aligned top",
     row({child(0, 0, 100, 0)}, Alignment::Start, Alignment::Start), ROW, true, {{10, 5, 300, 20}}},
    {"height weight 0, centred vertically", row({child(0, 0, 100, 0)}, Alignment::Start, Alignment::Center), ROW,
     true, {{10, 15, 300, 20}}},
    {"height weight 0, at the bottom", row({child(0, 0, 100, 0)}, Alignment::Start, Alignment::End), ROW, true,
     {{10, 25, 300, 20}}},
    {"a child's maximum height leaves it aligned in the row",
     row({withMaximum(child(0, 0), {1000, 30})}, Alignment::Start, Alignment::End), ROW, true, {{10, 15, 300, 30}}},
    {"a child taller than the row does not fit", row({asked(child(0, 0), {0, 41})}), ROW, false,
     {{10, 5, 300, 41}}},
    {"a column shares its height by weight", column(row({child(0, 0, 100, 100), child(0, 0, 100, 300)})),
     {0, 0, 50, 100}, true, {{0, 0, 50, 30}, {0, 30, 50, 70}}},
    {"a column of natural heights, centred", column(row({child(0, 0, 0, 0), child(0, 0, 0, 0)}, Alignment::Center,
                                                         Alignment::Center)),
     {0, 0, 50, 100}, true, {{25, 30, 0, 20}, {25, 50, 0, 20}}},
    {"no children", row({}), ROW, true, {}},
};

TEST(ComputeLayoutTest, PlacesChildrenAsTheCasesSay)
{
    for (const LayoutCase& c : LAYOUT_CASES) {
        // The cases fail on the same source lines, so only this trace tells which one it was.
        SCOPED_TRACE(c.what);
        const ui::LayoutResult result = ui::computeLayout(c.spec, c.available);
        EXPECT_EQ(result.fits, c.fits);
        // Has to stop the test on a mismatch, because the loop below indexes both vectors up to
        // the expected count.
        ASSERT_EQ(result.boxes.size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(result.boxes[i].left, c.boxes[i].left);
            EXPECT_EQ(result.boxes[i].top, c.boxes[i].top);
            EXPECT_EQ(result.boxes[i].width, c.boxes[i].width);
            EXPECT_EQ(result.boxes[i].height, c.boxes[i].height);
        }
    }
}

struct LimitsCase {
    const char* what;
    LayoutSpec spec;
    Extent minimum;
    Extent nominal;
    Extent maximum;
};

// A fixed axis has its maximum pulled down to its minimum, and the nominal size follows: a width
// of minimum 10 and nominal 30 becomes 10 throughout. An axis not fixed stays unlimited.
LayoutSpec fixed(LayoutSpec spec, bool width, bool height)
{
    spec.fixedWidth = width;
    spec.fixedHeight = height;
    return spec;
}

constexpr int32_t U = ui::UNLIMITED_SIZE;

// Sizes add up along the layout's axis, and across it the largest counts. Framed, the minimum is
// 10 + 20 + 4 between + 8 of frame = 42 wide and 10 + 8 = 18 high. Even size uses the largest
// nominal width for the minimum as well: 3 * 40 = 120.
const LimitsCase LIMITS_CASES[] = {
    {"a row adds widths and takes the largest height", row({child(10, 30), child(20, 40)}), {30, 10}, {70, 20}, {U, U}},
    {"a column adds heights", column(row({child(10, 30), child(20, 40)})), {20, 20}, {40, 40}, {U, U}},
    {"frame and spacing count", framed(row({child(10, 30), child(20, 40)})), {42, 18}, {82, 28}, {U, U}},
    {"even size counts every child at the largest nominal width",
     even(row({child(10, 30), child(20, 40), child(5, 5)})), {120, 10}, {120, 20}, {U, U}},
    {"the minimum asked for counts", row({asked(child(10, 30), {50, 33})}), {50, 33}, {50, 33}, {U, U}},
    {"fixed width caps the width at the minimum", fixed(row({child(10, 30)}), true, false), {10, 10}, {10, 20},
     {10, U}},
    {"fixed height caps the height", fixed(row({child(10, 30)}), false, true), {10, 10}, {30, 10}, {U, 10}},
    {"shrink-wrapped: both", fixed(row({child(10, 30)}), true, true), {10, 10}, {10, 10}, {10, 10}},
    {"an empty layout is its frame", framed(row({})), {8, 8}, {8, 8}, {U, U}},
};

TEST(ComputeLayoutTest, MeasuresTheLayoutAsTheCasesSay)
{
    for (const LimitsCase& c : LIMITS_CASES) {
        SCOPED_TRACE(c.what);
        const ui::SizeLimits limits = ui::measureLayout(c.spec);
        EXPECT_EQ(limits.minimum, c.minimum);
        EXPECT_EQ(limits.nominal, c.nominal);
        EXPECT_EQ(limits.maximum, c.maximum);
    }
}

} // namespace
