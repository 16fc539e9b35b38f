#pragma once

#include "gui/render/PointTable.h"

#include <string>

// The points through which move paths are drawn, per territory, from
// "Data/Map/TerritoryCentroids.zel".
class TerritoryCentroids {
public:
    using Range = PointTable::Range;

    // Reads the file at the path (relative to the current directory) into the process's table.
    // Throws data_error with the path.
    static void load(const std::string& path);
    // The territory's centroids in file order; empty before the load or when it has none.
    static Range find(TerritoryId territory);

    // A table of its own, read from the path; throws data_error.
    explicit TerritoryCentroids(const std::string& path);
    const PointTable& table() const noexcept { return m_table; }

private:
    PointTable m_table;
};
