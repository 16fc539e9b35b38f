/*
 * Keeps one table of points for the process, which load replaces and find searches.
 */
#include "gui/render/TerritoryCentroids.h"

#include <memory>

namespace {
std::unique_ptr<TerritoryCentroids> s_loaded;
const PointTable s_empty;
}

TerritoryCentroids::TerritoryCentroids(const std::string& path)
{
    m_table.read(path, "TerritoryCentroids", "Centroids", "Centroid");
}

void TerritoryCentroids::load(const std::string& path)
{
    // The new table is complete before it replaces the old one, so a failed read changes nothing;
    // a successful one invalidates Ranges into the old table.
    s_loaded = std::make_unique<TerritoryCentroids>(path);
}

TerritoryCentroids::Range TerritoryCentroids::find(TerritoryId territory)
{
    return (s_loaded ? s_loaded->m_table : s_empty).find(territory);
}
