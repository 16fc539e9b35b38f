#pragma once

#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/CarriedUnit.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// What the views of land, sea and raid battles share: a battle stack as the battle requests name
// it (its own UnitId, type, nation, count), the lists of stacks, the view of the site, phase and
// round, and the view of the site alone.
namespace battle_views {
using Stack = ViewItem<view_names::UNIT, UnitId, UnitType, NationId, uint32_t>;
using Attackers = AlwaysWrittenList<view_names::ATTACKERS, Stack>;
using Defenders = AlwaysWrittenList<view_names::DEFENDERS, Stack>;
using Alive = AlwaysWrittenList<view_names::ALIVE, Stack>;
using Dead = AlwaysWrittenList<view_names::DEAD, Stack>;
using Withdrawn = AlwaysWrittenList<view_names::WITHDRAWN, Stack>;

// Appends an item of the stack's values to the list.
template <typename List>
void addStack(List& list, const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
{
    list.add(Stack(unit, type, nation, count));
}

// One side of a battle: site, hits to take, units chosen, then its lists of stacks, Alive and
// Dead, and for the kinds that show them Withdrawn.
template <const ViewRequestId& ID, typename... Lists>
class SideView : public ViewKind<ID, TerritoryId, uint32_t, uint32_t, Lists...> {
    using Base = ViewKind<ID, TerritoryId, uint32_t, uint32_t, Lists...>;

public:
    using Unit = Stack;

    SideView(const TerritoryId& site, uint32_t hits, uint32_t chosen) : Base(site, hits, chosen, Lists()...) {}
    void addAliveUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        addStack(this->template field<Alive>(), unit, type, nation, count);
    }
    void addDeadUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        addStack(this->template field<Dead>(), unit, type, nation, count);
    }
    // Only for the kinds with a withdrawn list.
    void addWithdrawnUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        addStack(this->template field<Withdrawn>(), unit, type, nation, count);
    }
};

template <const ViewRequestId& ID>
using RoundView = ViewKind<ID, TerritoryId, BattlePhase, uint32_t>;
template <const ViewRequestId& ID>
using SiteView = ViewKind<ID, TerritoryId>;
} // namespace battle_views
