/*
 * Checks the whole-number pixel types and the double-precision map types, above all which edges
 * belong to a shape. A pixel rectangle includes its right and bottom pixels, a box includes all
 * its edges, and a polygon includes only its left and upper ones. Polygons and polylines are also
 * read through their vertex sources with the rewind and vertex calls of Anti-Grain Geometry, and
 * the path is compared command by command.
 */
#include "gui/toolkit/Box.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"
#include "gui/toolkit/Rectangle.h"
#include "gui/toolkit/Size.h"

#include <agg_basics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

struct Vertex {
    unsigned command;
    double x;
    double y;
};

// Turns a box into a tuple, so one EXPECT_EQ compares all four sides without needing an == for
// Box.
std::tuple<double, double, double, double> boxOf(const Box& box)
{
    return {box.left, box.top, box.right, box.bottom};
}

template <typename Source>
std::vector<Vertex> drain(Source& source)
{
    std::vector<Vertex> out;
    // Has to come before the first vertex call, so that draining the same source twice gives the
    // same path.
    source.rewind(0);
    for (;;) {
        Vertex v{0, -1.0, -1.0};
        v.command = source.vertex(&v.x, &v.y);
        // The stop command is stored too, so every expected size below counts it.
        out.push_back(v);
        if (v.command == agg::path_cmd_stop)
            return out;
    }
}

Polygon2D unitSquare()
{
    const double xs[] = {0, 1, 1, 0};
    const double ys[] = {0, 0, 1, 1};
    return Polygon2D(xs, ys, 4);
}

} // namespace

TEST(PixelGeometry, LocationDistanceDoesNotOverflow)
{
    // The difference 2^31 does not fit 32 bits, its square fits 64.
    const Location a(-(1 << 30), 0);
    const Location b(1 << 30, 3);
    // (2^31)^2 = 2^62, plus 3^2 = 9.
    EXPECT_EQ(b.distanceSquared(a), (int64_t{1} << 62) + 9);
    Location c(1, 2);
    c.translate(-3, 4);
    EXPECT_EQ(c.getX(), -2);
    EXPECT_EQ(c.getY(), 6);
}

TEST(PixelGeometry, SizeLessIsEitherDimension)
{
    // Each is smaller in one dimension (10 < 20 and 1 < 5), so each is less than the other. The
    // operator therefore gives no order to sort by.
    const Size a(10, 5);
    const Size b(20, 1);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a != Size(10, 5));
    Size c = a;
    // Each dimension takes the smaller value: min(10, 20) = 10 and min(5, 1) = 1.
    c.limitTo(b);
    EXPECT_EQ(c.getWidth(), 10u);
    EXPECT_EQ(c.getHeight(), 1u);
}

TEST(PixelGeometry, RectangleCornersAreInclusive)
{
    Rectangle r;
    // The last two values are width and height; right is left + width - 1, so a width of 1 leaves
    // both sides at 3.
    r.set(3, 4, 1, 1);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.bottom, 4);
    const Rectangle s(Location(-2, 5), Size(10, 20));
    // -2 + 10 - 1 = 7, and the bottom is 5 + 20 - 1 = 24.
    EXPECT_EQ(s.right, 7);
    EXPECT_EQ(s.bottom, 24);
    EXPECT_EQ(s.getWidth(), 10);
}

TEST(MapGeometry, BoxContainsItsEdgesAndTouchingBoxesIntersect)
{
    const Box box(0, 0, 10, 10);
    // Touching counts as intersecting. The row "around" has no corner inside the box, so testing
    // corners alone would miss it.
    const struct {
        const char* what;
        Box other;
        bool intersects;
    } cases[] = {
        {"touching corner", Box(10, 10, 20, 20), true},
        {"beyond the right edge", Box(10.5, 0, 20, 10), false},
        {"above", Box(0, -5, 10, -0.1), false},
        {"inside", Box(2, 2, 3, 3), true},
        {"around", Box(-1, -1, 11, 11), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(box.intersects(c.other), c.intersects);
    }
    EXPECT_TRUE(box.contains(Point2D(10, 10)));
    EXPECT_TRUE(box.contains(Point2D(0, 0)));
    EXPECT_FALSE(box.contains(Point2D(10.01, 5)));
    Box grown = box;
    grown.include(Box(-1, 2, 3, 12));
    EXPECT_EQ(grown.left, -1);
    EXPECT_EQ(grown.top, 0);
    EXPECT_EQ(grown.right, 10);
    EXPECT_EQ(grown.bottom, 12);
    // 10 - (-1) = 11: a box measures distance and adds no 1, unlike a pixel rectangle.
    EXPECT_EQ(grown.getWidth(), 11);
}

TEST(MapGeometry, PointsCompareExactly)
{
    const Point2D a(0.1, 0.2);
    Point2D b(0.1, 0.2);
    EXPECT_TRUE(a == b);
    // Moves y by the smallest step a double can make, so any tolerance in the comparison would
    // show.
    b.y = std::nextafter(b.y, 1.0);
    EXPECT_FALSE(a == b);
    EXPECT_DOUBLE_EQ(Point2D(1, 1).distanceSquared(Point2D(4, 5)), 25.0);
}

TEST(MapGeometry, PolygonStoresTheClosingPointAndBounds)
{
    const double xs[] = {2, 5, 4};
    const double ys[] = {1, 3, -2};
    const Polygon2D triangle(xs, ys, 3);
    // Three points are given and four stored, the first one repeated at the end.
    ASSERT_EQ(triangle.getPoints().size(), 4u);
    EXPECT_TRUE(triangle.getPoints().back() == Point2D(2, 1));
    EXPECT_EQ(triangle.getBounds().left, 2);
    EXPECT_EQ(triangle.getBounds().top, -2);
    EXPECT_EQ(triangle.getBounds().right, 5);
    EXPECT_EQ(triangle.getBounds().bottom, 3);
    // Zero points are refused rather than giving an empty polygon.
    EXPECT_THROW(Polygon2D(xs, ys, 0), std::invalid_argument);
}

TEST(MapGeometry, PointInPolygonUsesHalfOpenEdges)
{
    // Because the right and lower edges are left out, squares laid side by side claim a point on
    // their shared edge exactly once.
    const Polygon2D square = unitSquare();
    const struct {
        const char* what;
        Point2D p;
        bool inside;
    } cases[] = {
        {"centre", Point2D(0.5, 0.5), true},
        {"left edge", Point2D(0, 0.5), true},
        {"upper edge", Point2D(0.5, 0), true},
        {"upper left corner", Point2D(0, 0), true},
        {"right edge", Point2D(1, 0.5), false},
        {"lower edge", Point2D(0.5, 1), false},
        {"outside", Point2D(1.5, 0.5), false},
        {"level with a vertex, outside", Point2D(-1, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(square.contains(c.p), c.inside);
    }
}

TEST(MapGeometry, PointInConcavePolygon)
{
    // A U shape open at the top: the notch between its arms is outside.
    const double xs[] = {0, 3, 3, 2, 2, 1, 1, 0};
    const double ys[] = {0, 0, 3, 3, 1, 1, 3, 3};
    // At y = 2 the arms cover x from 0 to 1 and from 2 to 3, so 1.5 lies in the notch; at y = 0.5
    // the base covers 0 to 3, and the same x is inside.
    const Polygon2D u(xs, ys, 8);
    EXPECT_TRUE(u.contains(Point2D(0.5, 2)));
    EXPECT_TRUE(u.contains(Point2D(2.5, 2)));
    EXPECT_FALSE(u.contains(Point2D(1.5, 2)));
    EXPECT_TRUE(u.contains(Point2D(1.5, 0.5)));
}

TEST(MapGeometry, PolygonVertexSourceEmitsOneClosedPath)
{
    Polygon2D square = unitSquare();
    const std::vector<Vertex> v = drain(square.getVertexSource());
    // One move, three lines, the closing command and the stop make six. The stored closing point
    // is not sent as a vertex: v[3] is the fourth corner.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].command, unsigned{agg::path_cmd_move_to});
    EXPECT_EQ(v[0].x, 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(v[i].command, unsigned{agg::path_cmd_line_to});
    EXPECT_EQ(v[3].x, 0);
    EXPECT_EQ(v[3].y, 1);
    // The end-of-polygon command 0x0F with the close flag 0x40.
    EXPECT_EQ(v[4].command, 0x4Fu);
    EXPECT_EQ(v[5].command, unsigned{agg::path_cmd_stop});
    // Rewinding starts over.
    EXPECT_EQ(drain(square.getVertexSource()).size(), 6u);
}

TEST(MapGeometry, PolylineVertexSourceEmitsOneOpenPath)
{
    Polyline2D line;
    // An empty line still ends its path before the stop, which makes the two commands counted
    // below.
    EXPECT_EQ(drain(line.getVertexSource()).front().command, unsigned{agg::path_cmd_end_poly});
    EXPECT_EQ(drain(line.getVertexSource()).size(), 2u);
    line.addPoint(Point2D(1, 2));
    line.addPoint(Point2D(3, 4));
    EXPECT_EQ(line.getCount(), 2);
    EXPECT_EQ(boxOf(line.getBounds()), boxOf(Box(1, 2, 3, 4)));
    const std::vector<Vertex> v = drain(line.getVertexSource());
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].command, unsigned{agg::path_cmd_move_to});
    EXPECT_EQ(v[1].command, unsigned{agg::path_cmd_line_to});
    EXPECT_EQ(v[1].x, 3);
    EXPECT_EQ(v[1].y, 4);
    // Without the close flag the end is not joined back to the first point.
    EXPECT_EQ(v[2].command, 0x0Fu);
    EXPECT_EQ(v[3].command, unsigned{agg::path_cmd_stop});
    line.clear();
    EXPECT_EQ(line.getCount(), 0);
    line.addPoint(Point2D(-1, 5));
    // Had the old bounds been kept, the box would be (-1, 2, 3, 5).
    EXPECT_EQ(boxOf(line.getBounds()), boxOf(Box(-1, 5, -1, 5))) << "the points before the clearing count no more";
    line.clear();
    EXPECT_EQ(drain(line.getVertexSource()).size(), 2u);
}
