#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/NonCombatMoveTarget.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/UnitMoveViews.h"

#include <cstdint>

// The non-combat movement phase on the clients: each move with its path, the units it carries
// and where it unlades or what it is laded onto.

// A new move: its id, the stack shown moving, type, nation, moves allowed, size and bounds,
// target, the move whose units it takes over and how many, closed flag, transport flag, path and
// cargo.
class AddNonCombatMoveRequest
    : public ViewKind<ViewRequestId::ADD_NON_COMBAT_MOVE, UnitMoveId, UnitId, UnitType, NationId, uint32_t, uint32_t,
                      uint32_t, uint32_t, NonCombatMoveTarget, UnitMoveId, uint32_t, bool, bool, move_views::Path,
                      move_views::CargoList> {
public:
    using CargoUnit = move_views::CargoUnit;

    AddNonCombatMoveRequest(const UnitMoveId& move, const UnitId& unit, const UnitType& type, const NationId& nation,
                            uint32_t movesAllowed, uint32_t size, uint32_t minSize, uint32_t maxSize,
                            const NonCombatMoveTarget& target, const UnitMoveId& targetMove, uint32_t targetCount,
                            bool closed, bool transport)
        : ViewKind(move, unit, type, nation, movesAllowed, size, minSize, maxSize, target, targetMove, targetCount,
                   closed, transport, move_views::Path(), move_views::CargoList())
    {
    }
    void addPathTerritory(const TerritoryId& territory) { field<move_views::Path>().add(territory); }
    // Every entry an item of its own.
    void addCargoUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        field<move_views::CargoList>().add(CargoUnit(type, nation, count));
    }
};

// A changed move: its id, the stack shown moving, moves allowed, type, nation, size and bounds,
// target, the territory reached, target unit, target move and units taken from it, whether and
// where it unlades, whether and onto what it is laded, steps taken, closed flag, path and cargo.
class UpdateNonCombatMoveRequest
    : public ViewKind<ViewRequestId::UPDATE_NON_COMBAT_MOVE, UnitMoveId, UnitId, uint32_t, UnitType, NationId,
                      uint32_t, uint32_t, uint32_t, NonCombatMoveTarget, TerritoryId, UnitId, UnitMoveId, uint32_t,
                      bool, TerritoryId, bool, UnitId, uint32_t, bool, move_views::Path, move_views::CargoList> {
public:
    using CargoUnit = move_views::CargoUnit;

    UpdateNonCombatMoveRequest(const UnitMoveId& move, const UnitId& unit, uint32_t movesAllowed,
                               const UnitType& type, const NationId& nation, uint32_t size, uint32_t minSize,
                               uint32_t maxSize, const NonCombatMoveTarget& target, const TerritoryId& reached,
                               const UnitId& targetUnit, const UnitMoveId& targetMove, uint32_t targetCount,
                               uint32_t steps, bool closed)
        : ViewKind(move, unit, movesAllowed, type, nation, size, minSize, maxSize, target, reached, targetUnit,
                   targetMove, targetCount, false, TerritoryId(), false, UnitId(), steps, closed, move_views::Path(),
                   move_views::CargoList())
    {
    }
    void addPathTerritory(const TerritoryId& territory) { field<move_views::Path>().add(territory); }
    // Merged with the item of the same type and nation.
    void addCargoUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        addMerged(field<move_views::CargoList>(), type, nation, count);
    }
    void setUnladeTerritory(const TerritoryId& territory)
    {
        fieldAt<HAS_UNLADE_TERRITORY>() = true;
        fieldAt<UNLADE_TERRITORY>() = territory;
    }
    void setLadedOnto(const UnitId& unit)
    {
        fieldAt<IS_LADED>() = true;
        fieldAt<LADED_ONTO>() = unit;
    }

private:
    static constexpr size_t HAS_UNLADE_TERRITORY = 13;
    static constexpr size_t UNLADE_TERRITORY = 14;
    static constexpr size_t IS_LADED = 15;
    static constexpr size_t LADED_ONTO = 16;
};
