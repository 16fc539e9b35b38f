/*
 * Maps territory ids to the map edge they reach, from two fixed lists. load() replaces the
 * process-wide table that getSide consults; before that getSide answers NO_EDGE.
 */
#include "gui/render/EdgeTerritoryTable.h"

#include <memory>

namespace {
std::unique_ptr<EdgeTerritoryTable> s_loaded;

// Sea zone 5 also reaches the east edge but nothing crosses it.
constexpr uint32_t EAST_EDGE[] = {123, 129, 55, 73, 54, 108, 115};
constexpr uint32_t WEST_EDGE[] = {66, 33, 41, 35, 20, 86, 52, 61, 99};
}

EdgeTerritoryTable::EdgeTerritoryTable()
{
    // East goes in first, and as add keeps the first entry, an id in both lists would stay EAST.
    for (const uint32_t id : EAST_EDGE)
        add(TerritoryId(id), EAST);
    for (const uint32_t id : WEST_EDGE)
        add(TerritoryId(id), WEST);
}

void EdgeTerritoryTable::load()
{
    s_loaded = std::make_unique<EdgeTerritoryTable>();
}

int32_t EdgeTerritoryTable::sideOf(TerritoryId territory) const
{
    const auto found = m_sides.find(territory.value());
    return found == m_sides.end() ? NO_EDGE : found->second;
}

int32_t EdgeTerritoryTable::getSide(TerritoryId territory)
{
    return s_loaded ? s_loaded->sideOf(territory) : NO_EDGE;
}
