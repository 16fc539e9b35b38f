#pragma once

#include "gui/toolkit/Point2D.h"
#include "gui/toolkit/Polyline2D.h"

#include <memory>
#include <vector>

class Color;
class GameMap;
class GameSpace;
class OverlayCanvas;

// A move's line in map units, split into two polylines wherever it crosses the wrap-around
// edge: one leaving the map on the side it departs from, one entering from the other side.
class MovePath {
public:
    explicit MovePath(const GameMap& map) noexcept
        : m_map(map)
    {
    }

    void reset() noexcept;
    void addPoint(const GameSpace& space, const Point2D& point);
    // Queues every polyline in order; they live until the next reset.
    void draw(OverlayCanvas& overlay, const Color& pen, bool dashed) const;
    const std::vector<std::unique_ptr<Polyline2D>>& getPolylines() const noexcept { return m_polylines; }

private:
    void startPolyline();

    const GameMap& m_map;
    std::vector<std::unique_ptr<Polyline2D>> m_polylines;
    Polyline2D* m_current = nullptr;
    const GameSpace* m_lastSpace = nullptr;
    Point2D m_lastPoint;
};

// True when both lie on the wrap-around edge, on different sides.
bool crossesWrap(const GameSpace& from, const GameSpace& to) noexcept;
// The shift of a point that goes from a space on that side across the wrap: the map box's width
// truncated, plus from side 2, minus from side 1.
double wrapShift(const GameMap& map, const GameSpace& from) noexcept;
