/*
 * Checks the built-in map's outlines, labels, centroids, marker loci and edge table against each
 * other and against the standard game data. The fixture loads the map tables once for the whole
 * suite and reads the land territories and borders from the setup for each test. Most geometry
 * tests start from painted(), the list of all drawn shapes, and compare corners exactly, so
 * neighbours must carry identical coordinates where they meet. Rings repeat their first point at
 * the end, which is why loops over edges stop one point early. Territories are numbered 1 to 130
 * throughout.
 */
#include "gui/render/EdgeTerritoryTable.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/render/CapitalLabels.h"
#include "gui/render/MapCanvas.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"
#include "foundation/texts/Catalog.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/MapTransform.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"
#include "server/model/StandardGameData.h"
#include "tests/gui/render/OutlineDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Checks of the built-in map against the standard setup: what a player sees must agree with
// what the rules play.

namespace {

using Pair = std::pair<uint32_t, uint32_t>;

// The map's extent in map units. x = 0 and x = WIDTH are the two edges that meet across the wrap,
// and WIDTH * HEIGHT = 164 is the area the shapes must fill.
constexpr double WIDTH = 16.0;
constexpr double HEIGHT = 10.25;
// Edges closer than this to a vertex of another polygon must share it.
constexpr double NEAR_MISS = 3e-4;

// Puts the smaller number first, so that a border is the same pair from either side: (7, 3) and
// (3, 7) both become (3, 7).
Pair ordered(uint32_t a, uint32_t b)
{
    return a < b ? Pair(a, b) : Pair(b, a);
}

// A border that the data should list from both sides is held only once, as the pairs are ordered
// before they go into the set.
std::set<Pair> standardBorders()
{
    StandardGameData data;
    std::set<Pair> borders;
    for (uint32_t i = 0; i < data.borderCount(); ++i)
        borders.insert(ordered(data.borderRecord(i)->first->value(), data.borderRecord(i)->second->value()));
    return borders;
}

std::set<uint32_t> landTerritories()
{
    StandardGameData data;
    std::set<uint32_t> land;
    for (uint32_t i = 0; i < data.territoryCount(); ++i) {
        if (*data.territoryRecord(i)->type == TerritoryType::LAND)
            land.insert(data.territoryRecord(i)->territory->value());
    }
    return land;
}

// One drawn ring and the territory it belongs to. The polygon is borrowed from TerritoryOutlines,
// so a Shape must not outlive the loaded outlines.
struct Shape {
    uint32_t territory;
    const Polygon2D* polygon;
};

// Twice the signed area of the triangle o, a, b. The sign tells on which side of the line from o
// to a the point b lies, and zero means that the three are in line. With y growing downwards a
// positive value is a clockwise turn on screen: (0,0), (1,0), (0,1) gives 1.
double cross(const Point2D& o, const Point2D& a, const Point2D& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The segments cross at a point inside both.
bool properlyCross(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d)
{
    // Each segment's ends must lie strictly on opposite sides of the other. An end that lies on
    // the other segment gives a zero and does not count, so edges that share a corner or run along
    // each other pass.
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Sums the cross products of neighbouring points and halves the sum. It relies on the ring being
// closed; without the repeated first point the last side would be left out. The result is positive
// for a ring clockwise on screen: the corners (0,0), (2,0), (2,1), (0,1) give 4 / 2 = 2.
double area(const Polygon2D& polygon)
{
    const std::vector<Point2D>& p = polygon.getPoints();
    double sum = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        sum += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return sum / 2;
}

// Lists the pairs for a failure message, in the form " 3-7 12-40".
std::string names(const std::set<Pair>& pairs)
{
    std::string out;
    for (const auto& [a, b] : pairs)
        out += " " + std::to_string(a) + "-" + std::to_string(b);
    return out;
}

// Sides that stand as given (the rings of 40, 115 and 130, the first three sides of 66): their
// neighbours' corners may lie on them, and a neighbour shares a stretch of such a side.
struct FixedSides {
    uint32_t territory;
    // How many sides count, from the ring's first point on; side i runs from point i to point i +
    // 1.
    size_t sides;
};
constexpr FixedSides FIXED_SIDES[] = {{40, 4}, {115, 4}, {130, 29}, {66, 3}};

bool onFixedSide(uint32_t territory, const Polygon2D& polygon, const Point2D& a, const Point2D& b);

// Both points lie on one of the territory's fixed sides.
bool onFixedSide(uint32_t territory, const Polygon2D& polygon, const Point2D& a, const Point2D& b)
{
    for (const FixedSides& f : FIXED_SIDES) {
        if (f.territory != territory)
            continue;
        const std::vector<Point2D>& q = polygon.getPoints();
        for (size_t i = 0; i < f.sides && i + 1 < q.size(); ++i) {
            // The distance must be exactly zero, and both points must lie on the same side; a pair
            // that goes round a corner does not match. Passing one point twice asks whether that
            // single point lies on a fixed side.
            if (outlinetest::distanceToSegment(a, q[i], q[i + 1]) == 0.0 && outlinetest::distanceToSegment(b, q[i], q[i + 1]) == 0.0)
                return true;
        }
    }
    return false;
}

class BuiltInMap : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the tables are static and the tests only
    // read them. The centroid path is relative, so the data directory is made current for that
    // load and the earlier one is restored after the last.
    static void SetUpTestSuite()
    {
        TerritoryOutlines::load();
        const int previous = platform::changeDirectory(ZEL_DATA_DIR);
        TerritoryCentroids::load("Data/Map/TerritoryCentroids.zel");
        TerritoryLabels::load();
        EdgeTerritoryTable::load();
        MarkerLoci::load();
        platform::restoreDirectory(previous);
    }

    // A territory in several parts gives one Shape for each part, all with the same number, so the
    // list is longer than the count of territories.
    static std::vector<Shape> painted()
    {
        std::vector<Shape> shapes;
        for (uint32_t t = 1; t <= 130; ++t) {
            for (const auto& polygon : TerritoryOutlines::getShapes(TerritoryId(t)))
                shapes.push_back({t, polygon.get()});
        }
        return shapes;
    }

    // Land shapes that share no edge with any other shape.
    std::vector<Shape> islandShapes() const
    {
        std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, int> count;
        const std::vector<Shape> shapes = painted();
        // Returns by value: std::minmax of temporaries gives references to them.
        using End = std::pair<double, double>;
        // The two ends are sorted, so an edge has one key whichever way a ring runs through it.
        // Two clockwise neighbours walk their shared edge in opposite directions and would
        // otherwise never match.
        const auto edgeKey = [](const Point2D& a, const Point2D& b) -> std::pair<End, End> {
            const End u(a.x, a.y), v(b.x, b.y);
            return std::minmax(u, v);
        };
        for (const Shape& s : shapes) {
            const std::vector<Point2D>& p = s.polygon->getPoints();
            for (size_t i = 0; i + 1 < p.size(); ++i)
                ++count[edgeKey(p[i], p[i + 1])];
        }
        std::vector<Shape> islands;
        for (const Shape& s : shapes) {
            const std::vector<Point2D>& p = s.polygon->getPoints();
            // A sea shape is ruled out at once. A land shape stays in only if each of its edges
            // was counted once, by itself; a single edge shared with a neighbour ends the loop.
            bool alone = m_land.count(s.territory) > 0;
            for (size_t i = 0; alone && i + 1 < p.size(); ++i)
                alone = count[edgeKey(p[i], p[i + 1])] == 1;
            if (alone)
                islands.push_back(s);
        }
        return islands;
    }

    // Built anew for each test, since the fixture is.
    const std::set<uint32_t> m_land = landTerritories();
    const std::set<Pair> m_borders = standardBorders();
};

} // namespace

TEST_F(BuiltInMap, RingOrderAndParts)
{
    const struct {
        uint32_t territory;
        size_t parts;
    } withParts[] = {{2, 6}, {16, 2}, {30, 10}, {31, 2}, {33, 2}, {57, 6}, {80, 6}, {89, 4}, {105, 10}, {110, 5}};
    // The parts in the table add up to 53. The other 120 territories have one shape each, so
    // painted() must hold 120 + 53 = 173.
    size_t partCount = 0;
    for (const auto& c : withParts) {
        SCOPED_TRACE(c.territory);
        const auto& shapes = TerritoryOutlines::getShapes(TerritoryId(c.territory));
        EXPECT_EQ(shapes.size(), c.parts);
        // For a territory in parts the outline is a polygon of its own and none of the painted
        // parts; for a territory in one piece, as checked at the end, the only shape is the
        // outline itself.
        EXPECT_TRUE(std::none_of(shapes.begin(), shapes.end(),
            [&](const auto& s) { return s.get() == TerritoryOutlines::getOutline(TerritoryId(c.territory)); }));
        partCount += shapes.size();
    }
    EXPECT_EQ(partCount, 53u);
    EXPECT_EQ(painted().size(), 173u);
    const auto& one = TerritoryOutlines::getShapes(TerritoryId::T1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].get(), TerritoryOutlines::getOutline(TerritoryId::T1));
}

TEST_F(BuiltInMap, FixedRings)
{
    const struct {
        uint32_t territory;
        std::vector<Point2D> start;
        // Number of corners without the closing point; 0 leaves the length unchecked, as for 66,
        // where only the start of the ring is fixed.
        size_t count;
    } cases[] = {
        {40, {{14.375, 4.5}, {14.375, 5.9375}, {12.75, 5.9375}, {12.75, 4.5}}, 4},
        {115, {{11.875, 8.0}, {16.0, 8.0}, {16.0, 10.25}, {11.875, 10.25}}, 4},
        {66, {{0.0, 0.0}, {2.5625, 0.0}, {2.5625, 3.625}, {1.75, 3.625}}, 0},
        {130, {{10.3976, 1.9238}, {10.4141, 2.0138}, {10.4297, 2.0138}}, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.territory);
        const std::vector<Point2D>& points = TerritoryOutlines::getOutline(TerritoryId(c.territory))->getPoints();
        // One more than the listed corners, because the ring ends with its first point again.
        // Fatal, since the loop below reads by index.
        ASSERT_GE(points.size(), c.start.size() + 1);
        if (c.count) {
            EXPECT_EQ(points.size(), c.count + 1);
        }
        for (size_t i = 0; i < c.start.size(); ++i)
            EXPECT_TRUE(points[i] == c.start[i]) << i << ": " << points[i].x << ", " << points[i].y;
    }
    // Yakut ends at the north-west and north-east corners and down its eastern side.
    const std::vector<Point2D>& yakutPoints = TerritoryOutlines::getOutline(TerritoryId::T130)->getPoints();
    // 29 corners and the closing point, so 26 to 28 are the last three corners before the ring
    // closes.
    ASSERT_EQ(yakutPoints.size(), 30u);
    EXPECT_TRUE(yakutPoints[26] == Point2D(9.4375, 0.0));
    EXPECT_TRUE(yakutPoints[27] == Point2D(10.5, 0.0));
    EXPECT_TRUE(yakutPoints[28] == Point2D(10.5, 1.875));
    const Box yakut = TerritoryOutlines::getOutline(TerritoryId::T130)->getBounds();
    EXPECT_EQ(yakut.left, 9.4375);
    EXPECT_EQ(yakut.right, 10.5);
    EXPECT_EQ(yakut.top, 0.0);
    EXPECT_EQ(yakut.bottom, 2.5646);
    const Box corner = TerritoryOutlines::getOutline(TerritoryId::T66)->getBounds();
    EXPECT_EQ(corner.left, 0.0);
    EXPECT_EQ(corner.right, 2.5625);
}

TEST_F(BuiltInMap, RingsAreSimpleAndMeetOnlyAtSharedPoints)
{
    const std::vector<Shape> shapes = painted();
    std::vector<std::string> faults;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const std::vector<Point2D>& p = shapes[s].polygon->getPoints();
        // Starts at s, so that each ring is also held against itself and each pair of shapes is
        // visited once.
        for (size_t t = s; t < shapes.size(); ++t) {
            // Rings whose bounds do not meet cannot cross, which spares the edge by edge
            // comparison for most of the map.
            if (!shapes[s].polygon->getBounds().intersects(shapes[t].polygon->getBounds()))
                continue;
            const std::vector<Point2D>& q = shapes[t].polygon->getPoints();
            for (size_t i = 0; i + 1 < p.size(); ++i) {
                // Within one ring the second edge starts after the first, so no edge is compared
                // with itself and no pair is seen twice.
                for (size_t j = (s == t ? i + 1 : 0); j + 1 < q.size(); ++j) {
                    if (properlyCross(p[i], p[i + 1], q[j], q[j + 1]))
                        faults.push_back(std::to_string(shapes[s].territory) + " crosses " + std::to_string(shapes[t].territory));
                }
            }
            if (s == t)
                continue;
            // A vertex close to another polygon's edge must be one of its points.
            for (size_t i = 0; i + 1 < p.size(); ++i) {
                for (size_t j = 0; j + 1 < q.size(); ++j) {
                    // A corner that is also an end of this edge is properly shared, although its
                    // distance is zero.
                    if (p[i] == q[j] || p[i] == q[j + 1])
                        continue;
                    // Corners may lie along a fixed side without being one of its points, so they
                    // are let through before the distance is measured.
                    if (onFixedSide(shapes[t].territory, *shapes[t].polygon, p[i], p[i]))
                        continue;
                    // A corner 0.0002 from the edge is reported, one 0.001 away is not. The limit
                    // catches coordinates that were meant to be equal but differ in the last
                    // digits.
                    if (outlinetest::distanceToSegment(p[i], q[j], q[j + 1]) < NEAR_MISS)
                        faults.push_back(std::to_string(shapes[s].territory) + " nearly touches " + std::to_string(shapes[t].territory));
                }
            }
        }
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

TEST_F(BuiltInMap, SeaAndLandCoverTheMap)
{
    double sea = 0, land = 0;
    for (const Shape& s : painted()) {
        const double a = area(*s.polygon);
        // The sign of the area gives the direction of the ring. A ring running the other way would
        // also take its area off the sum below.
        EXPECT_GT(a, 0.0) << s.territory << " is not clockwise on screen";
        (m_land.count(s.territory) ? land : sea) += a;
    }
    // Islands lie on a sea zone and add nothing.
    double islands = 0;
    for (const Shape& s : islandShapes())
        islands += area(*s.polygon);
    // A sea zone's ring has no hole where an island lies, so that ground is counted in the sea and
    // again in the land. With sea 100, land 66 and islands 2 of that land, 100 + 66 - 2 = 164. A
    // gap or an overlap between shapes shifts the sum.
    EXPECT_NEAR(sea + land - islands, WIDTH * HEIGHT, 1e-6);
}

TEST_F(BuiltInMap, IslandsLieInsideOneSeaZone)
{
    for (const Shape& s : islandShapes()) {
        SCOPED_TRACE(s.territory);
        std::set<uint32_t> zones;
        for (uint32_t z = 1; z <= 130; ++z) {
            const Polygon2D& zone = *TerritoryOutlines::getOutline(TerritoryId(z));
            const std::vector<Point2D>& p = s.polygon->getPoints();
            // All corners of the island must lie in the same sea zone; one that straddles two
            // zones finds none and fails like one that lies in no zone.
            if (!m_land.count(z) && std::all_of(p.begin(), p.end(), [&](const Point2D& q) { return zone.contains(q); }))
                zones.insert(z);
        }
        EXPECT_EQ(zones.size(), 1u);
    }
}

TEST_F(BuiltInMap, AdjacencyIsTheSetupsBorders)
{
    // Edges found in two territories.
    std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, std::set<uint32_t>> edges;
    for (const Shape& s : painted()) {
        const std::vector<Point2D>& p = s.polygon->getPoints();
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            // Named variables, since std::minmax returns references to its arguments; the pair is
            // copied when it becomes the map's key.
            auto a = std::make_pair(p[i].x, p[i].y), b = std::make_pair(p[i + 1].x, p[i + 1].y);
            edges[std::minmax(a, b)].insert(s.territory);
        }
    }
    std::set<Pair> found;
    // An edge with a single owner adds nothing. With two owners only the order a < b is kept,
    // which matches the ordered pairs from the setup.
    for (const auto& [edge, owners] : edges) {
        for (const uint32_t a : owners)
            for (const uint32_t b : owners)
                if (a < b)
                    found.insert(Pair(a, b));
    }
    // Islands border the sea zone they lie in.
    for (const Shape& s : islandShapes()) {
        for (uint32_t z = 1; z <= 130; ++z) {
            // One corner is enough here, as IslandsLieInsideOneSeaZone checks the rest of the
            // ring.
            if (!m_land.count(z) && TerritoryOutlines::getOutline(TerritoryId(z))->contains(s.polygon->getPoints()[0]))
                found.insert(ordered(s.territory, z));
        }
    }
    // Stretches of the fixed sides.
    for (const FixedSides& f : FIXED_SIDES) {
        const Polygon2D& ring = *TerritoryOutlines::getOutline(TerritoryId(f.territory));
        for (const Shape& s : painted()) {
            const std::vector<Point2D>& p = s.polygon->getPoints();
            for (size_t i = 0; s.territory != f.territory && i + 1 < p.size(); ++i) {
                // A neighbour's corner may split a fixed side, so the two rings need not have an
                // equal edge there and the edge map alone would miss the border.
                if (onFixedSide(f.territory, ring, p[i], p[i + 1]))
                    found.insert(ordered(f.territory, s.territory));
            }
        }
    }
    // Canals and straits too narrow to draw: Panama, Suez, the Turkish straits and, for the land
    // on both sides of it, Hormuz.
    for (const Pair& declared : {Pair(20, 52), Pair(39, 92), Pair(14, 26), Pair(14, 39), Pair(88, 97)})
        found.insert(declared);
    // Across the wrap: territories meeting at the same height of both edges.
    std::map<uint32_t, std::vector<std::pair<double, double>>> east, west;
    for (const Shape& s : painted()) {
        const std::vector<Point2D>& p = s.polygon->getPoints();
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            // Only upright edges lying on one of the two map edges count. Each is kept as a span
            // from its smaller to its larger y, under its territory.
            if (p[i].x == p[i + 1].x && (p[i].x == 0.0 || p[i].x == WIDTH))
                (p[i].x == 0.0 ? west : east)[s.territory].push_back(std::minmax(p[i].y, p[i + 1].y));
        }
    }
    for (const auto& [e, eSpans] : east) {
        for (const auto& [w, wSpans] : west) {
            for (const auto& a : eSpans) {
                for (const auto& b : wSpans) {
                    // The spans must share a stretch, not just a point: 2 to 4 and 3 to 5 overlap
                    // because 4 > 3, while 2 to 3 and 3 to 5 only touch and make no border.
                    if (std::min(a.second, b.second) > std::max(a.first, b.first))
                        found.insert(ordered(e, w));
                }
            }
        }
    }
    // Two separate lists, so that a border the map lacks can be told from one the rules do not
    // know.
    std::set<Pair> missing, extra;
    for (const Pair& p : m_borders)
        if (!found.count(p))
            missing.insert(p);
    for (const Pair& p : found)
        if (!m_borders.count(p) && p.first != 5 && p.second != 5 && p.first != 51 && p.second != 51)
            extra.insert(p);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << names(missing);
    EXPECT_TRUE(extra.empty()) << extra.size() << " extra:" << names(extra);
}

TEST_F(BuiltInMap, EdgeTerritoriesReachTheirEdge)
{
    std::set<uint32_t> atEast, atWest;
    for (const Shape& s : painted()) {
        for (const Point2D& p : s.polygon->getPoints()) {
            // Compared exactly: a corner even slightly off the edge does not count as reaching it.
            if (p.x == 0.0)
                atWest.insert(s.territory);
            if (p.x == WIDTH)
                atEast.insert(s.territory);
        }
    }
    std::set<uint32_t> east, west;
    for (uint32_t t = 1; t <= 130; ++t) {
        const int32_t side = EdgeTerritoryTable::getSide(TerritoryId(t));
        if (side == EdgeTerritoryTable::EAST)
            east.insert(t);
        if (side == EdgeTerritoryTable::WEST)
            west.insert(t);
    }
    // Territory 5 must reach the eastern edge whatever side the table gives it.
    east.insert(5);
    EXPECT_EQ(atEast, east);
    EXPECT_EQ(atWest, west);
}

TEST_F(BuiltInMap, CoastlessSeaZonesFollowTheGrid)
{
    // True for multiples of 1/16. 2.5625 * 16 = 41 passes, 2.57 * 16 = 41.12 does not. Multiplying
    // a double by 16 adds no rounding error, so the exact comparison holds.
    const auto onGrid = [](double v) { return v * 16 == std::floor(v * 16); };
    std::set<uint32_t> off;
    for (const uint32_t zone : {23, 38, 40, 60, 72, 74, 79, 83, 90, 94, 96, 100, 106, 108, 109, 115, 116, 118, 128}) {
        const std::vector<Point2D>& p = TerritoryOutlines::getOutline(TerritoryId(zone))->getPoints();
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            // Besides lying on the grid, each corner must be joined to the next by an upright or a
            // level side; a slanted side fails even between grid points.
            if (!onGrid(p[i].x) || !onGrid(p[i].y) || (p[i].x != p[i + 1].x && p[i].y != p[i + 1].y))
                off.insert(zone);
        }
    }
    std::string list;
    for (const uint32_t zone : off)
        list += " " + std::to_string(zone);
    EXPECT_TRUE(off.empty()) << "off the grid:" << list;
}

TEST_F(BuiltInMap, LabelsCentroidsAndLociLieInTheirTerritories)
{
    // Tests the painted parts and not only the outline, so a point on any part of a divided
    // territory counts.
    const auto inside = [](uint32_t t, const Point2D& p) {
        for (const auto& shape : TerritoryOutlines::getShapes(TerritoryId(t)))
            if (shape->contains(p))
                return true;
        return false;
    };
    for (uint32_t t = 1; t <= 130; ++t) {
        SCOPED_TRACE(t);
        if (m_land.count(t)) {
            // Inside the territory; a label its land cannot hold reaches out from it over what
            // lies around.
            const Box box = TerritoryLabels::getBox(TerritoryId(t));
            EXPECT_GT(box.getWidth(), 0.0);
            int within = 0;
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 4; ++j)
                    within += inside(t, Point2D(box.left + box.getWidth() * i / 4, box.top + box.getHeight() * j / 4));
            EXPECT_GT(within, 0);
        }
        // Inside the territory, or just off a land's coast: within about a marker and a half at
        // the opening scale.
        const auto near = [&](const Point2D& p) {
            constexpr double REACH = 0.35;
            return inside(t, p) || outlinetest::distanceToOutline(t, p) <= REACH;
        };
        auto loci = MarkerLoci::find(TerritoryId(t));
        // A territory without loci fails here; the loop alone would pass on an empty list.
        ASSERT_TRUE(loci.hasNext());
        while (loci.hasNext())
            EXPECT_TRUE(near(loci.next()));
        auto centroids = TerritoryCentroids::find(TerritoryId(t));
        ASSERT_TRUE(centroids.hasNext());
        // Only the first centroid is looked at.
        EXPECT_TRUE(inside(t, centroids.next()));
    }
    const struct {
        NationId nation;
        uint32_t capital;
    } capitals[] = {{NationId::GERMANY, 49}, {NationId::JAPAN, 62}, {NationId::UNITED_KINGDOM, 48},
        {NationId::UNITED_STATES, 41}, {NationId::SOVIET_UNION, 77}};
    for (const auto& c : capitals) {
        const Box box = CapitalLabels::getBox(c.nation);
        // Two opposite corners stand for the whole box.
        EXPECT_TRUE(inside(c.capital, Point2D(box.left, box.top)));
        EXPECT_TRUE(inside(c.capital, Point2D(box.right, box.bottom)));
    }
}

TEST_F(BuiltInMap, BorderLinesDrawEveryEdgeOnce)
{
    size_t edges = 0, shared = 0;
    std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, int> seen;
    for (const Shape& s : painted()) {
        const std::vector<Point2D>& p = s.polygon->getPoints();
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            ++edges;
            // Counts an edge as shared when it is met for the second time, so a pair of neighbours
            // adds one and not two.
            if (++seen[std::minmax(std::make_pair(p[i].x, p[i].y), std::make_pair(p[i + 1].x, p[i + 1].y))] == 2)
                ++shared;
        }
    }
    size_t drawn = 0;
    // A line of n points draws n - 1 edges. Two squares side by side have 8 edges, 1 of them
    // shared, so their lines must draw 7.
    for (const auto& line : TerritoryOutlines::instance())
        drawn += line->getCount() - 1;
    EXPECT_EQ(drawn, edges - shared);
}

TEST_F(BuiltInMap, EveryLabelFitsItsBoxAtTheFinestScale)
{
    display::ColorMap colours;
    // The canvas needs a bitmap to draw on. Its size is of no account here, because the check is
    // the result of drawLabel() and no pixel is read back.
    const auto window = display::p96AllocBitMap(16, 16, 32, nullptr, display::RGBFB_A8R8G8B8);
    display::RastPort rastPort;
    rastPort.bitMap = window.get();
    MapCanvas canvas(RenderArea(&rastPort, ui::IBox{0, 0, 16, 16}));
    MapTransform finest;
    finest.setScale(0.005);
    canvas.setTransform(finest);
    const Font font("DejaVu Sans.font", 12);
    const Color black(&colours, 0, 0, 0);
    Catalog catalog;
    for (const uint32_t t : m_land) {
        const std::string& label = catalog.getString(TerritoryLabels::loaded()->labelTextOf(TerritoryId(t)));
        // The box is in map units, so its size in pixels comes from the transform set above, while
        // the font keeps its size.
        EXPECT_TRUE(canvas.drawLabel(label, TerritoryLabels::getBox(TerritoryId(t)), font, black)) << t << " " << label;
    }
}
