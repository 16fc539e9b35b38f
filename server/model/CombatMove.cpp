/*
 * Fills in the combat-specific part of a move on top of UnitMove, which holds the path, the laded
 * cargo and the closed state. The target setters choose between fighting a territory's defenders
 * and raiding. Steps are accepted until close, after which addStep and close do nothing.
 */
#include "server/model/CombatMove.h"

#include "server/model/CombatUnit.h"
#include "server/model/Territory.h"

CombatMove::CombatMove(CombatUnit* stack, Territory* start, uint32_t maxSize)
    : UnitMove(stack, start, maxSize), m_combatTarget(CombatTarget::TERRITORY)
{
}

CombatMove::CombatMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start,
                       uint32_t maxSize)
    : UnitMove(cargo, carrier, start, maxSize), m_combatTarget(CombatTarget::TERRITORY)
{
}

void CombatMove::setTargetTerritory(Territory* territory)
{
    setTargetKind(CombatMoveTarget::TERRITORY);
    m_targetTerritoryId = territory->territoryId();
    m_combatTarget = CombatTarget::TERRITORY;
    markChanged();
}

void CombatMove::setTargetUnit(CombatUnit* unit)
{
    // The territory identifier from an earlier setTargetTerritory is left as it was, so the target
    // kind tells which target counts.
    bindToUnit(unit);
    m_combatTarget = CombatTarget::INDUSTRY;
}

void CombatMove::setUnladeTerritory(Territory* territory)
{
    m_unladeTerritory = territory;
    markChanged();
}

void CombatMove::addStep(Territory* territory)
{
    if (!isClosed())
        appendStep(territory);
}

void CombatMove::close()
{
    if (!isClosed())
        closeMove();
}

CombatMoveCargo* CombatMove::addLadedCargo(const UnitId& unitId, const UnitType& unitType,
                                           Nation* nation, uint32_t count)
{
    return appendCargo(unitId, unitType, nation, count);
}

void CombatMove::unladeCargo(const UnitType& unitType, Nation* nation, uint32_t count)
{
    // Each call appends its own record, even for a like type and nation.
    m_unladedCargo.push_back(std::make_shared<const UnladedCargo>(UnladedCargo{unitType, nation, count}));
    markChanged();
}

Territory* CombatMove::previousTerritory() const
{
    const auto& path = pathEntries();
    // The size is tested first because size - 2 is unsigned and would wrap. For a path A, B, C it
    // gives index 1, which is B.
    return path.size() < 2 ? nullptr : path[path.size() - 2];
}
