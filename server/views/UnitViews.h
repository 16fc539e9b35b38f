#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/CarriedUnit.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The markers of the stacks on the clients' maps, found by the stack's UnitId.

namespace unit_views {
using CargoUnit = CarriedUnit<view_names::CARGO_UNIT>;
using CargoUnits = ListIfAny<view_names::CARGO_UNIT_LIST, CargoUnit>;
using LadedUnit = CarriedUnit<view_names::LADED_UNIT>;
using LadedUnits = ListIfAny<view_names::LADED_UNIT_LIST, LadedUnit>;
} // namespace unit_views

// A new stack: where it is shown, its identity, type, nation, count, moves left, combat target
// and cargo.
class AddUnitRequest : public ViewKind<ViewRequestId::ADD_UNIT, TerritoryId, UnitId, UnitType, NationId, uint32_t,
                                       uint32_t, CombatTarget, unit_views::CargoUnits> {
public:
    using CargoUnit = unit_views::CargoUnit;

    AddUnitRequest(const TerritoryId& territory, const UnitId& unit, const UnitType& type, const NationId& nation,
                   uint32_t count, uint32_t movesLeft, const CombatTarget& target)
        : ViewKind(territory, unit, type, nation, count, movesLeft, target, unit_views::CargoUnits())
    {
    }
    void addCargoUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        field<unit_views::CargoUnits>().add(CargoUnit(type, nation, count));
    }
};

// A known stack's nation, count, moves left, stranded flag and cargo.
class UpdateUnitRequest : public ViewKind<ViewRequestId::UPDATE_UNIT, UnitId, NationId, uint32_t, uint32_t, bool,
                                          unit_views::LadedUnits> {
public:
    using LadedUnit = unit_views::LadedUnit;

    UpdateUnitRequest(const UnitId& unit, const NationId& nation, uint32_t count, uint32_t movesLeft, bool stranded)
        : ViewKind(unit, nation, count, movesLeft, stranded, unit_views::LadedUnits())
    {
    }
    void addLadedUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        field<unit_views::LadedUnits>().add(LadedUnit(type, nation, count));
    }
};

// A stack leaves the map.
class RemoveUnitRequest : public ViewKind<ViewRequestId::REMOVE_UNIT, UnitId> {
public:
    using ViewKind::ViewKind;
};
