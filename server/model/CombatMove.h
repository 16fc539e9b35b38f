#pragma once

#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/TerritoryId.h"
#include "server/model/MoveCargo.h"
#include "server/model/UnitMove.h"

#include <list>
#include <memory>

// One move of the combat movement phase. Besides what every move holds it is bound for a
// territory, a unit or a carrying move, knows the combat target its units will have in battle,
// and records the cargo it unladed. A closed move takes no further step and is not closed again.
class CombatMove : public UnitMove<CombatMoveTarget, CombatMoveCargo> {
public:
    // Cargo unladed by the move; made once, never changed, shared with whoever keeps it.
    struct UnladedCargo {
        UnitType unitType;
        Nation* nation;
        uint32_t count;
    };
    using UnladedCargoList = std::list<std::shared_ptr<const UnladedCargo>>;
    using UnladedCargoRange = ValueRange<UnladedCargoList::const_iterator, YieldReference>;

    // A move of the whole stack from start, bound for start; size 1, moves allowed = the stack's
    // moves left.
    CombatMove(CombatUnit* stack, Territory* start, uint32_t maxSize);
    // A move of a cargo stack off its carrier, otherwise the same.
    CombatMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start, uint32_t maxSize);

    const TerritoryId& targetTerritoryId() const { return m_targetTerritoryId; }
    const CombatTarget& combatTarget() const { return m_combatTarget; }
    // Null until an unlade territory is set.
    Territory* unladeTerritory() const { return m_unladeTerritory; }
    bool hasUnladeTerritory() const { return m_unladeTerritory != nullptr; }

    // size += n; marks even when n is 0.
    void increaseSize(uint32_t n) { growSize(n); }
    // Bound for the territory; the units will fight its defenders. Marks.
    void setTargetTerritory(Territory* territory);
    // Bound for the unit (a transport boarded, a complex raided); the units will raid. Marks.
    void setTargetUnit(CombatUnit* unit);
    void setUnladeTerritory(Territory* territory);
    // Appends a step and marks; nothing on a closed move.
    void addStep(Territory* territory);
    // Drops the empty laded cargo, closes and marks; nothing on a closed move.
    void close();

    CombatMoveCargo* addLadedCargo(const UnitId& unitId, const UnitType& unitType, Nation* nation,
                                   uint32_t count);
    using UnitMove::removeEmptyCargo;
    // Records units unladed by this move; marks.
    void unladeCargo(const UnitType& unitType, Nation* nation, uint32_t count);

    // The second-to-last path entry, from which the move came; null before the first step.
    Territory* previousTerritory() const;
    bool hasLadedCargo() const { return !cargoEntries().empty(); }
    bool hasUnladedCargo() const { return !m_unladedCargo.empty(); }
    MoveCargoRange ladedCargo() const { return {cargoEntries().begin(), cargoEntries().end()}; }
    UnladedCargoRange unladedCargo() const { return {m_unladedCargo.begin(), m_unladedCargo.end()}; }

private:
    TerritoryId m_targetTerritoryId;
    CombatTarget m_combatTarget;
    Territory* m_unladeTerritory = nullptr;
    UnladedCargoList m_unladedCargo;
};

using CombatMoveCargoRange = CombatMove::MoveCargoRange;
using UnladedCargoRange = CombatMove::UnladedCargoRange;
