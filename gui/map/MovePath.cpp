/*
 * Builds a move's line point by point and splits it into several polylines where it crosses the
 * map's wrapping edge. addPoint compares each space with the one before, so points must come in
 * travel order, with reset before a new path.
 */
#include "gui/map/MovePath.h"

#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/render/OverlayCanvas.h"

#include <cmath>

bool crossesWrap(const GameSpace& from, const GameSpace& to) noexcept
{
    return from.isOnEdge() && to.isOnEdge() && from.getEdgeSide() != to.getEdgeSide();
}

double wrapShift(const GameMap& map, const GameSpace& from) noexcept
{
    const double width = std::trunc(map.getMapBox().getWidth());
    return from.getEdgeSide() == 2 ? width : -width;
}

void MovePath::reset() noexcept
{
    m_polylines.clear();
    // Both pointers must go with the polylines: a null m_lastSpace is what makes the next addPoint
    // start a new one.
    m_current = nullptr;
    m_lastSpace = nullptr;
}

void MovePath::startPolyline()
{
    // Each polyline has its own allocation, so m_current stays valid when the vector grows.
    m_polylines.push_back(std::make_unique<Polyline2D>());
    m_current = m_polylines.back().get();
}

void MovePath::addPoint(const GameSpace& space, const Point2D& point)
{
    if (!m_lastSpace) {
        startPolyline();
    } else if (crossesWrap(*m_lastSpace, space)) {
        // The point as seen from the last space's side, then the last point from the other side.
        const double shift = wrapShift(m_map, *m_lastSpace);
        // With width 1000, going from x = 10 on side 2 to x = 990 draws 10 to -10, then 1010 to
        // 990.
        m_current->addPoint(Point2D(point.x - shift, point.y));
        startPolyline();
        m_current->addPoint(Point2D(m_lastPoint.x + shift, m_lastPoint.y));
    }
    m_current->addPoint(point);
    m_lastSpace = &space;
    m_lastPoint = point;
}

void MovePath::draw(OverlayCanvas& overlay, const Color& pen, bool dashed) const
{
    for (const auto& polyline : m_polylines)
        overlay.addMovePath(polyline.get(), pen, dashed);
}
