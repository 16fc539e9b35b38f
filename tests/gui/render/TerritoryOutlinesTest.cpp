/*
 * Builds territory outlines from small tables and checks the polygons a territory paints, the
 * conversion of coordinates to map units, the error for unknown territories and the border lines.
 * Where a territory has parts, they are painted in place of its outline, which still answers
 * outlineOf. Borders follow the painted polygons in sequence, and an edge shared with a later
 * polygon is left to that one, so the order of the tables decides which lines break.
 */
#include "foundation/ids/bad_id.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<Point2D> pointsOf(const Polyline2D& line)
{
    std::vector<Point2D> out;
    for (int32_t i = 0; i < line.getCount(); ++i)
        out.push_back(line.getPoint(i));
    return out;
}

// Two unit squares side by side in ten-thousandths (territories 1 and 2, their common edge given
// in opposite directions), and territory 3 made of two island parts in map units.
const int32_t LEFT_X[] = {0, 10000, 10000, 0};
const int32_t LEFT_Y[] = {0, 0, 10000, 10000};
const int32_t RIGHT_X[] = {10000, 20000, 20000, 10000};
const int32_t RIGHT_Y[] = {0, 0, 10000, 10000};
const double ISLAND1_X[] = {5, 6, 6, 5};
const double ISLAND1_Y[] = {5, 5, 6, 6};
const double ISLAND2_X[] = {7, 8, 7.5};
const double ISLAND2_Y[] = {7, 7, 8};
const double AROUND_X[] = {5, 8, 8, 5};
const double AROUND_Y[] = {5, 5, 8, 8};

// Each ring gives its territory, its point count and one pair of coordinate arrays: map units
// first or ten-thousandths last, the other pair being null. The count must fit the arrays, which
// carry no length of their own.
const OutlineRing PARTS[] = {
    {3, 4, ISLAND1_X, ISLAND1_Y, nullptr, nullptr},
    {3, 3, ISLAND2_X, ISLAND2_Y, nullptr, nullptr},
};
const OutlineRing OUTLINES[] = {
    {1, 4, nullptr, nullptr, LEFT_X, LEFT_Y},
    {2, 4, nullptr, nullptr, RIGHT_X, RIGHT_Y},
    {3, 4, AROUND_X, AROUND_Y, nullptr, nullptr},
};
const OutlineTable TABLE{PARTS, OUTLINES};

} // namespace

TEST(TerritoryOutlines, PartsArePaintedAndOutlinesServeTheRest)
{
    const TerritoryOutlines outlines(TABLE);
    // The two parts come first, then the outlines of territories 1 and 2. Territory 3's outline is
    // not in the sequence, since its parts stand for it: 2 + 2 = 4.
    const TerritoryOutlines::PolygonList& sequence = outlines.shapeSequence();
    ASSERT_EQ(sequence.size(), 4u);
    const TerritoryOutlines::PolygonList& parts = outlines.shapesOf(TerritoryId::T3);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], sequence[0]);
    EXPECT_EQ(parts[1], sequence[1]);
    EXPECT_EQ(parts[1]->getPoints().size(), 4u);
    EXPECT_EQ(outlines.outlineOf(TerritoryId::T3)->getBounds().right, 8);
    // A territory of one shape paints its outline.
    ASSERT_EQ(outlines.shapesOf(TerritoryId::T1).size(), 1u);
    EXPECT_EQ(outlines.shapesOf(TerritoryId::T1)[0].get(), outlines.outlineOf(TerritoryId::T1));
    EXPECT_EQ(sequence[2].get(), outlines.outlineOf(TerritoryId::T1));
    EXPECT_EQ(sequence[3].get(), outlines.outlineOf(TerritoryId::T2));
}

TEST(TerritoryOutlines, TenThousandthsBecomeMapUnits)
{
    const TerritoryOutlines outlines(TABLE);
    // 10000 and 20000 divide to exactly 1.0 and 2.0, so plain equality holds.
    const Box bounds = outlines.outlineOf(TerritoryId::T2)->getBounds();
    EXPECT_EQ(bounds.left, 1.0);
    EXPECT_EQ(bounds.right, 2.0);
    EXPECT_EQ(bounds.bottom, 1.0);
}

TEST(TerritoryOutlines, UnknownTerritoriesThrowBadId)
{
    const TerritoryOutlines outlines(TABLE);
    // Neither number is in the table; 4 comes right after its last territory.
    for (const uint32_t value : {999u, 4u}) {
        const TerritoryId id(value);
        EXPECT_THROW(outlines.outlineOf(id), bad_id);
        EXPECT_THROW(outlines.shapesOf(id), bad_id);
    }
    try {
        outlines.outlineOf(TerritoryId::NONE);
        ADD_FAILURE() << "TerritoryId::NONE has an outline";
    } catch (const bad_id& e) {
        EXPECT_STREQ(e.name(), "TerritoryId");
    }
}

TEST(TerritoryOutlines, ASharedEdgeIsDrawnOnceByTheLaterPolygon)
{
    const TerritoryOutlines outlines(TABLE);
    const TerritoryOutlines::BorderLines& lines = outlines.borders();
    // One line for each island, two for the left square and one for the right: 2 + 2 + 1 = 5.
    ASSERT_EQ(lines.size(), 5u);
    // An island is one line that ends where it began.
    const std::vector<Point2D> island = pointsOf(*lines[0]);
    ASSERT_EQ(island.size(), 5u);
    EXPECT_TRUE(island.front() == island.back());
    EXPECT_EQ(pointsOf(*lines[1]).size(), 4u);
    // The left square stops at the shared edge and starts over after it; its run is not
    // joined across the closing point.
    const std::vector<Point2D> first = pointsOf(*lines[2]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0] == Point2D(0, 0));
    EXPECT_TRUE(first[1] == Point2D(1, 0));
    const std::vector<Point2D> second = pointsOf(*lines[3]);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(second[0] == Point2D(1, 1));
    EXPECT_TRUE(second[2] == Point2D(0, 0));
    // The right square draws all its edges, the shared one included.
    const std::vector<Point2D> right = pointsOf(*lines[4]);
    ASSERT_EQ(right.size(), 5u);
    // The shared edge is the right square's closing one, from (1, 1) back to (1, 0), against the
    // left square's direction.
    EXPECT_TRUE(right[3] == Point2D(1, 1));
    EXPECT_TRUE(right[4] == Point2D(1, 0));
}

TEST(TerritoryOutlines, PointsDifferingInTheLastBitAreNotShared)
{
    // The smallest double above 1. It moves one end of the common edge, and though the other end
    // is equal, the edge no longer counts as shared: each square draws its 4 edges as 5 points.
    const double nudged = std::nextafter(1.0, 2.0);
    const double ax[] = {0, 1, 1, 0};
    const double ay[] = {0, 0, 1, 1};
    const double bx[] = {nudged, 2, 2, 1};
    const double by[] = {0, 0, 1, 1};
    const OutlineRing rings[] = {{1, 4, ax, ay, nullptr, nullptr}, {2, 4, bx, by, nullptr, nullptr}};
    const TerritoryOutlines outlines(OutlineTable{{}, rings});
    ASSERT_EQ(outlines.borders().size(), 2u);
    EXPECT_EQ(outlines.borders()[0]->getCount(), 5);
    EXPECT_EQ(outlines.borders()[1]->getCount(), 5);
}

TEST(TerritoryOutlines, APolygonWhollySharedWithLaterOnesDrawsNothing)
{
    const double xs[] = {0, 1, 0};
    const double ys[] = {0, 0, 1};
    // The same ring twice, here in the same direction. The first leaves its three edges to the
    // second and gets no line at all, not an empty one; the second draws 3 + 1 = 4 points.
    const OutlineRing rings[] = {{1, 3, xs, ys, nullptr, nullptr}, {2, 3, xs, ys, nullptr, nullptr}};
    const TerritoryOutlines outlines(OutlineTable{{}, rings});
    ASSERT_EQ(outlines.borders().size(), 1u);
    EXPECT_EQ(outlines.borders()[0]->getCount(), 4);
}
