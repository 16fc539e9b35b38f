#pragma once

// How far a point of the board lies from a segment and from a territory's painted outline, in
// map units, for the tests of the map data.

#include "foundation/ids/TerritoryId.h"
#include "gui/render/TerritoryOutlines.h"
#include "gui/toolkit/Point2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace outlinetest {

inline double distanceToSegment(const Point2D& p, const Point2D& a, const Point2D& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// To the nearest edge of the territory's shapes, whether the point lies inside them or not.
inline double distanceToOutline(uint32_t territory, const Point2D& p)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& shape : TerritoryOutlines::getShapes(TerritoryId(territory))) {
        const std::vector<Point2D>& points = shape->getPoints();
        for (size_t i = 0; i < points.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(p, points[i], points[(i + 1) % points.size()]));
    }
    return nearest;
}

} // namespace outlinetest
