/*
 * Adds the transport flag and the unlade territory to the shared move behaviour, which the base
 * class supplies for size, steps and cargo.
 */
#include "server/model/NonCombatMove.h"

#include "server/model/Territory.h"

NonCombatMove::NonCombatMove(CombatUnit* stack, Territory* start, uint32_t maxSize, bool transport)
    : UnitMove(stack, start, maxSize), m_transport(transport)
{
}

NonCombatMove::NonCombatMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start,
                             uint32_t maxSize)
    : UnitMove(cargo, carrier, start, maxSize), m_transport(false)
{
}

void NonCombatMove::increaseSize(uint32_t n)
{
    if (n != 0)
        growSize(n);
}

void NonCombatMove::setUnladeTerritory(Territory* territory)
{
    // Stores the identifier, not the pointer; the separate flag tells a territory that was set
    // from the initial identifier 0.
    m_unladeTerritoryId = territory->territoryId();
    m_hasUnladeTerritory = true;
    markChanged();
}

void NonCombatMove::addCargo(const UnitId& unitId, const UnitType& unitType, Nation* nation,
                             uint32_t count)
{
    appendCargo(unitId, unitType, nation, count);
}
