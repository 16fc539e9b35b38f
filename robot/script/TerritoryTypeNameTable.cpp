/*
 * Pairs the land and sea territory types with their script codes, built once on first use.
 */
#include "TerritoryTypeNameTable.h"

namespace robot {

TerritoryTypeNameTable::TerritoryTypeNameTable()
{
    add(TerritoryType::LAND, "LAND");
    add(TerritoryType::SEA, "SEA");
}

const TerritoryTypeNameTable& TerritoryTypeNameTable::instance()
{
    static const TerritoryTypeNameTable table;
    return table;
}

} // namespace robot
