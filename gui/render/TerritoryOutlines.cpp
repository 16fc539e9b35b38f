/*
 * Turns a table of coordinate rings into polygons for each territory and into border lines in
 * which an edge shared between polygons is drawn once. m_sequence holds the polygons in the order
 * that decides which of them draws a shared edge; m_shapes groups the same polygons by territory,
 * and m_outlines keeps the territories' outlines. load builds all this into s_loaded, which the
 * static getters read.
 */
#include "gui/render/TerritoryOutlines.h"

#include "foundation/ids/bad_id.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"

namespace {

std::unique_ptr<TerritoryOutlines> s_loaded;
const TerritoryOutlines::BorderLines s_noBorders;

constexpr double TEN_THOUSANDTHS = 10000.0;

} // namespace

TerritoryOutlines::TerritoryOutlines(const OutlineTable& table)
{
    // Parts go first, because addTerritory makes an outline a shape only where the territory has
    // none yet. Borders come last, because they need the full sequence.
    for (const OutlineRing& ring : table.parts)
        addPart(TerritoryId(ring.territory), ring.xs, ring.ys, ring.count);
    for (const OutlineRing& ring : table.outlines)
        addTerritory(ring);
    buildBorders();
}

// Freed in the order border lines, sequence, shapes, outlines.
TerritoryOutlines::~TerritoryOutlines()
{
    // Clearing the sequence frees no polygon by itself, since m_shapes holds each of them too; an
    // outline that serves as a shape lasts until m_outlines is cleared.
    m_borders.clear();
    m_sequence.clear();
    m_shapes.clear();
    m_outlines.clear();
}

void TerritoryOutlines::addPart(TerritoryId territory, const double* xs, const double* ys, unsigned count)
{
    auto polygon = std::make_shared<Polygon2D>(xs, ys, count);
    m_shapes[territory.value()].push_back(polygon);
    m_sequence.push_back(polygon);
}

void TerritoryOutlines::addTerritory(const OutlineRing& ring)
{
    std::shared_ptr<Polygon2D> outline;
    // A ring brings its coordinates as they are or, when xs is null, in ten-thousandths: 1234567
    // becomes 123.4567.
    if (ring.xs) {
        outline = std::make_shared<Polygon2D>(ring.xs, ring.ys, ring.count);
    } else {
        std::vector<double> xs(ring.count), ys(ring.count);
        for (uint32_t i = 0; i < ring.count; ++i) {
            xs[i] = ring.xi[i] / TEN_THOUSANDTHS;
            ys[i] = ring.yi[i] / TEN_THOUSANDTHS;
        }
        outline = std::make_shared<Polygon2D>(xs.data(), ys.data(), ring.count);
    }
    m_outlines.emplace(ring.territory, outline);
    // A territory with parts keeps its outline for bounds and hit tests only.
    if (m_shapes.emplace(ring.territory, PolygonList{outline}).second)
        m_sequence.push_back(outline);
}

void TerritoryOutlines::buildBorders()
{
    for (size_t position = 0; position < m_sequence.size(); ++position) {
        const std::vector<Point2D>& points = m_sequence[position]->getPoints();
        Polyline2D* run = nullptr;
        // Adding to i instead of subtracting from the unsigned size keeps an empty polygon from
        // wrapping round to a huge count.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // A shared edge ends the current line, and the next unshared edge starts another: for
            // points P0 to P4 with P1-P2 shared, the lines are P0-P1 and P2-P3-P4.
            if (isSharedEdge(position, points[i], points[i + 1])) {
                run = nullptr;
                continue;
            }
            if (!run) {
                m_borders.push_back(std::make_shared<Polyline2D>());
                // The raw pointer stays good while m_borders grows, since the line itself is owned
                // through a shared pointer and does not move.
                run = m_borders.back().get();
                run->addPoint(points[i]);
            }
            run->addPoint(points[i + 1]);
        }
    }
}

bool TerritoryOutlines::isSharedEdge(size_t position, const Point2D& a, const Point2D& b) const
{
    // Searching only later polygons leaves the edge to the last polygon that has it; searching all
    // of them would drop it from every one.
    for (size_t later = position + 1; later < m_sequence.size(); ++later) {
        const Polygon2D& other = *m_sequence[later];
        // A polygon whose bounds miss either end cannot have the edge, which saves the walk
        // through its points.
        if (!other.getBounds().contains(a) || !other.getBounds().contains(b))
            continue;
        const std::vector<Point2D>& q = other.getPoints();
        for (size_t j = 0; j + 1 < q.size(); ++j) {
            // Either direction counts, as neighbours may run along their common edge in opposite
            // ways.
            if ((a == q[j] && b == q[j + 1]) || (a == q[j + 1] && b == q[j]))
                return true;
        }
    }
    return false;
}

const Polygon2D* TerritoryOutlines::outlineOf(TerritoryId territory) const
{
    const auto found = m_outlines.find(territory.value());
    if (found == m_outlines.end())
        throw bad_id(TerritoryId::NAME);
    return found->second.get();
}

const TerritoryOutlines::PolygonList& TerritoryOutlines::shapesOf(TerritoryId territory) const
{
    const auto found = m_shapes.find(territory.value());
    if (found == m_shapes.end())
        throw bad_id(TerritoryId::NAME);
    return found->second;
}

void TerritoryOutlines::load()
{
    s_loaded = std::make_unique<TerritoryOutlines>(builtInOutlineTable());
}

const Polygon2D* TerritoryOutlines::getOutline(TerritoryId territory)
{
    // Before a load, any territory is reported just as an unknown one is.
    if (!s_loaded)
        throw bad_id(TerritoryId::NAME);
    return s_loaded->outlineOf(territory);
}

const TerritoryOutlines::PolygonList& TerritoryOutlines::getShapes(TerritoryId territory)
{
    if (!s_loaded)
        throw bad_id(TerritoryId::NAME);
    return s_loaded->shapesOf(territory);
}

const TerritoryOutlines::BorderLines& TerritoryOutlines::instance()
{
    // Unlike the getters above, this does not throw before a load but gives a lasting empty list.
    // A reference to loaded borders ends with the next load.
    return s_loaded ? s_loaded->m_borders : s_noBorders;
}
