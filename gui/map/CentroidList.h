#pragma once

#include "foundation/ids/TerritoryId.h"

#include <vector>

class Point2D;

// The centre points of one territory, as the centroid table holds them.
class CentroidList {
public:
    // Every centroid of the territory, in the table's order; none before the table is loaded.
    explicit CentroidList(TerritoryId territory);

    // The centroid nearest to the point; the point itself when there is none. Of two at the same
    // distance the earlier wins.
    const Point2D* nearest(const Point2D* point) const noexcept;

    size_t size() const noexcept { return m_points.size(); }

private:
    std::vector<const Point2D*> m_points;
};
