#pragma once

#include "foundation/ids/NonCombatMoveTarget.h"
#include "foundation/ids/TerritoryId.h"
#include "server/model/MoveCargo.h"
#include "server/model/UnitMove.h"

// One move of the non-combat movement phase. Besides what every move holds it carries a
// transport flag and the territory into which its cargo is unladed. Unlike a combat move it
// still takes steps and is closed again after it was closed.
class NonCombatMove : public UnitMove<NonCombatMoveTarget, NonCombatMoveCargo> {
public:
    // A move of the whole stack from start; transport is set for a stack of transports.
    NonCombatMove(CombatUnit* stack, Territory* start, uint32_t maxSize, bool transport);
    // A move of a cargo stack off its carrier; never a transport move.
    NonCombatMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start, uint32_t maxSize);

    bool isTransport() const { return m_transport; }
    bool hasUnladeTerritory() const { return m_hasUnladeTerritory; }
    // TerritoryId 0 until an unlade territory is set.
    const TerritoryId& unladeTerritoryId() const { return m_unladeTerritoryId; }

    // size += n and marks; nothing when n is 0.
    void increaseSize(uint32_t n);
    // Bound for the unit it lands on or joins; marks.
    void setTargetUnit(CombatUnit* unit) { bindToUnit(unit); }
    void setUnladeTerritory(Territory* territory);
    // Appends a step and marks, even on a closed move.
    void addStep(Territory* territory) { appendStep(territory); }
    // Drops the empty cargo, closes and marks, even when already closed.
    void close() { closeMove(); }

    void addCargo(const UnitId& unitId, const UnitType& unitType, Nation* nation, uint32_t count);
    bool hasCargo() const { return !cargoEntries().empty(); }
    MoveCargoRange cargo() const { return {cargoEntries().begin(), cargoEntries().end()}; }

private:
    bool m_transport;
    bool m_hasUnladeTerritory = false;
    TerritoryId m_unladeTerritoryId;
};

using NonCombatMoveCargoRange = NonCombatMove::MoveCargoRange;
