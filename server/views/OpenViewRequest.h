#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/CarriedUnit.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The whole board as a client first draws it: every stack with its cargo, then every territory
// and sea zone with its owner.
namespace open_view {
using LadedUnit = CarriedUnit<view_names::LADED_UNIT>;
using LadedUnits = ListIfAny<view_names::LADED_UNIT_LIST, LadedUnit>;

// A stack: where it stands, its identity, type, owner, count, moves left, combat target, cargo.
class Unit : public ViewItem<view_names::UNIT, TerritoryId, UnitId, UnitType, NationId, uint32_t,
                             uint32_t, CombatTarget, LadedUnits> {
public:
    Unit(const TerritoryId& territory, const UnitId& unit, const UnitType& type, const NationId& nation,
         uint32_t count, uint32_t movesLeft, const CombatTarget& target)
        : ViewItem(territory, unit, type, nation, count, movesLeft, target, LadedUnits())
    {
    }
    void addLadedUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        field<LadedUnits>().add(LadedUnit(type, nation, count));
    }
};

// A territory: its identity, type, current owner, production value, capital and impassable flags.
using Territory = ViewItem<view_names::TERRITORY, TerritoryId, TerritoryType, NationId, uint32_t, bool, bool>;

using UnitList = AlwaysWrittenList<view_names::UNIT_LIST, Unit>;
using TerritoryList = AlwaysWrittenList<view_names::TERRITORY_LIST, Territory>;
} // namespace open_view

class OpenViewRequest : public ViewKind<ViewRequestId::OPEN_VIEW, open_view::UnitList, open_view::TerritoryList> {
public:
    using Unit = open_view::Unit;
    using LadedUnit = open_view::LadedUnit;
    using Territory = open_view::Territory;

    // Room for a board of the standard size, so that filling it never grows the lists.
    static constexpr size_t UNIT_ROOM = 256;
    static constexpr size_t TERRITORY_ROOM = 150;

    OpenViewRequest();

    void addTerritory(const TerritoryId& territory, const TerritoryType& type, const NationId& owner,
                      uint32_t production, bool capital, bool impassable);
    // A stack without cargo.
    void addUnit(const TerritoryId& territory, const UnitId& unit, const UnitType& type, const NationId& nation,
                 uint32_t count, uint32_t movesLeft, const CombatTarget& target);
    // Cargo of the stack added last; nothing while no stack has been added.
    void addLadedUnit(const UnitType& type, const NationId& nation, uint32_t count);
};
