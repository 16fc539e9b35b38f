#pragma once

#include "foundation/ids/TerritoryId.h"

#include <cstdint>
#include <map>

// The territories that reach the east (side 1) or west (side 2) edge of the wrapping map.
class EdgeTerritoryTable {
public:
    static constexpr int32_t EAST = 1;
    static constexpr int32_t WEST = 2;
    static constexpr int32_t NO_EDGE = 3;

    // Builds the process's table; reads no file.
    static void load();
    // EAST or WEST, else NO_EDGE (also before the load).
    static int32_t getSide(TerritoryId territory);

    EdgeTerritoryTable();
    int32_t sideOf(TerritoryId territory) const;

private:
    // The first entry of a territory wins.
    void add(TerritoryId territory, int32_t side) { m_sides.emplace(territory.value(), side); }

    std::map<uint32_t, int32_t> m_sides;
};
