/*
 * Finds a stack's territory by hashing its pointer; for an unknown stack one query throws and the
 * other answers false.
 */
#include "server/model/UnitLocations.h"

#include "foundation/ids/UnitId.h"
#include "foundation/ids/bad_id.h"

Territory* UnitLocations::territoryOf(CombatUnit* unit) const
{
    auto entry = m_locations.find(unit);
    if (entry == m_locations.end())
        throw bad_id(UnitId::NAME);
    return entry->second;
}

bool UnitLocations::isAt(CombatUnit* unit, TerritoryKey territory) const
{
    auto entry = m_locations.find(unit);
    // Compares ids, not addresses, so a key made from a bare TerritoryId matches too.
    return entry != m_locations.end() && entry->second->territoryId() == territory.id();
}
