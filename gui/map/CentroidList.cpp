/*
 * Gathers pointers to a territory's centroids and picks the closest to a given point by one linear
 * scan.
 */
#include "gui/map/CentroidList.h"

#include "gui/render/TerritoryCentroids.h"
#include "gui/toolkit/Point2D.h"

CentroidList::CentroidList(TerritoryId territory)
{
    for (TerritoryCentroids::Range range = TerritoryCentroids::find(territory); range.hasNext();)
        m_points.push_back(&range.next());
}

const Point2D* CentroidList::nearest(const Point2D* point) const noexcept
{
    // The caller's own pointer comes back, so the result lives no longer than the point passed in.
    if (m_points.empty())
        return point;
    const Point2D* best = m_points.front();
    double bestDistance = best->distanceSquared(*point);
    for (size_t i = 1; i < m_points.size(); ++i) {
        const double distance = m_points[i]->distanceSquared(*point);
        if (bestDistance > distance) {
            best = m_points[i];
            bestDistance = distance;
        }
    }
    return best;
}
