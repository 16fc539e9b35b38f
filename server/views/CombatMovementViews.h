#pragma once

#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/UnitMoveViews.h"

#include <cstdint>

// The combat movement phase on the clients: the treasury and the neutrality cost, and each move
// with its path, its cargo and what it is bound for or laded onto.

namespace combat_move_views {
using LadedCargo = ListIfAny<view_names::LADED_CARGO_LIST, move_views::CargoUnit>;
using UnladedCargo = ListIfAny<view_names::UNLADED_CARGO_LIST, move_views::CargoUnit>;
} // namespace combat_move_views

// Opens the phase: the moving nation's treasury, then the neutrality cost.
class StartCombatMovementRequest : public ViewKind<ViewRequestId::START_COMBAT_MOVEMENT, uint32_t, uint32_t> {
public:
    using ViewKind::ViewKind;
};

// The neutrality cost now.
class UpdateCombatMovementRequest : public ViewKind<ViewRequestId::UPDATE_COMBAT_MOVEMENT, uint32_t> {
public:
    using ViewKind::ViewKind;
};

// A new move: its id, size and bounds, target, carrying move and steps it had at boarding, the
// stack shown moving, type, nation, moves allowed, closed flag, path and laded cargo.
class AddCombatMoveRequest
    : public ViewKind<ViewRequestId::ADD_COMBAT_MOVE, UnitMoveId, uint32_t, uint32_t, uint32_t, CombatMoveTarget,
                      UnitMoveId, uint32_t, UnitId, UnitType, NationId, uint32_t, bool, move_views::Path,
                      move_views::CargoList> {
public:
    using CargoUnit = move_views::CargoUnit;

    AddCombatMoveRequest(const UnitMoveId& move, uint32_t size, uint32_t minSize, uint32_t maxSize,
                         const CombatMoveTarget& target, const UnitMoveId& targetMove, uint32_t targetCount,
                         const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t movesAllowed,
                         bool closed)
        : ViewKind(move, size, minSize, maxSize, target, targetMove, targetCount, unit, type, nation, movesAllowed,
                   closed, move_views::Path(), move_views::CargoList())
    {
    }
    void addPathTerritory(const TerritoryId& territory) { field<move_views::Path>().add(territory); }
    // Every entry an item of its own.
    void addCargoUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        field<move_views::CargoList>().add(CargoUnit(type, nation, count));
    }
};

// A changed move: its id, steps taken, size and bounds, closed flag, unlade territory (NONE until
// set), target with its territory, unit, move and boarding steps, the stack shown moving, type,
// nation, moves allowed, the unit it is laded onto (RESERVED while not laded), path, the cargo
// aboard and the cargo put ashore.
class UpdateCombatMoveRequest
    : public ViewKind<ViewRequestId::UPDATE_COMBAT_MOVE, UnitMoveId, uint32_t, uint32_t, uint32_t, uint32_t, bool,
                      TerritoryId, CombatMoveTarget, TerritoryId, UnitId, UnitMoveId, uint32_t, UnitId, UnitType,
                      NationId, uint32_t, UnitId, move_views::Path, combat_move_views::LadedCargo,
                      combat_move_views::UnladedCargo> {
public:
    using CargoUnit = move_views::CargoUnit;

    UpdateCombatMoveRequest(const UnitMoveId& move, uint32_t steps, uint32_t size, uint32_t minSize,
                            uint32_t maxSize, bool closed, const CombatMoveTarget& target,
                            const TerritoryId& targetTerritory, const UnitId& targetUnit,
                            const UnitMoveId& targetMove, uint32_t targetCount, const UnitId& unit,
                            const UnitType& type, const NationId& nation, uint32_t movesAllowed)
        : ViewKind(move, steps, size, minSize, maxSize, closed, TerritoryId::NONE, target, targetTerritory, targetUnit,
                   targetMove, targetCount, unit, type, nation, movesAllowed, UnitId::RESERVED, move_views::Path(),
                   combat_move_views::LadedCargo(), combat_move_views::UnladedCargo())
    {
    }
    void addPathTerritory(const TerritoryId& territory) { field<move_views::Path>().add(territory); }
    void addLadedCargoUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        field<combat_move_views::LadedCargo>().add(CargoUnit(type, nation, count));
    }
    // Merged with the item of the same type and nation.
    void addUnladedCargoUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        addMerged(field<combat_move_views::UnladedCargo>(), type, nation, count);
    }
    void setUnladeTerritory(const TerritoryId& territory) { fieldAt<UNLADE_TERRITORY>() = territory; }
    void setLadedOnto(const UnitId& unit) { fieldAt<LADED_ONTO>() = unit; }

private:
    static constexpr size_t UNLADE_TERRITORY = 6;
    static constexpr size_t LADED_ONTO = 16;
};
