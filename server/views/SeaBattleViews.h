#pragma once

#include "server/views/BattleViewItems.h"

// A sea battle on the clients' battle boards: the attacking stacks with where their cargo is
// bound and what they carry.

namespace sea_views {
using Cargo = CarriedUnit<view_names::UNIT>;
using CargoList = ListIfAny<view_names::CARGO_LIST, Cargo>;

// An attacking stack: its own UnitId, type, nation, count, the territory its cargo is bound for
// (NONE unless set) and its cargo.
class AttackingStack
    : public ViewItem<view_names::UNIT, UnitId, UnitType, NationId, uint32_t, TerritoryId, CargoList> {
public:
    AttackingStack(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
        : ViewItem(unit, type, nation, count, TerritoryId::NONE, CargoList())
    {
    }
    void setDestination(const TerritoryId& destination) { field<TerritoryId>() = destination; }
    void addCargo(const UnitType& type, const NationId& nation, uint32_t count)
    {
        field<CargoList>().add(Cargo(type, nation, count));
    }
};

using AttackerList = AlwaysWrittenList<view_names::ATTACKER_LIST, AttackingStack>;
using DefenderList = AlwaysWrittenList<view_names::DEFENDER_LIST, battle_views::Stack>;
using AliveList = AlwaysWrittenList<view_names::ALIVE_LIST, AttackingStack>;
using DeadList = AlwaysWrittenList<view_names::DEAD_LIST, AttackingStack>;
using WithdrawnList = AlwaysWrittenList<view_names::WITHDRAWN_LIST, AttackingStack>;

// Appends an attacking stack to the list and returns it, for its destination and cargo.
template <typename List>
AttackingStack& addAttackingStack(List& list, const UnitId& unit, const UnitType& type, const NationId& nation,
                                  uint32_t count)
{
    list.add(AttackingStack(unit, type, nation, count));
    return list.last();
}
} // namespace sea_views

// Opens the battle: sea zone, phase, round, four flags (always false), both forces.
class StartSeaBattleRequest
    : public ViewKind<ViewRequestId::START_SEA_BATTLE, TerritoryId, BattlePhase, uint32_t, bool, bool, bool, bool,
                      sea_views::AttackerList, sea_views::DefenderList> {
public:
    using Attacker = sea_views::AttackingStack;
    using Defender = battle_views::Stack;
    using Cargo = sea_views::Cargo;

    StartSeaBattleRequest(const TerritoryId& site, const BattlePhase& phase, uint32_t round, bool first, bool second,
                          bool third, bool fourth)
        : ViewKind(site, phase, round, first, second, third, fourth, sea_views::AttackerList(),
                   sea_views::DefenderList())
    {
    }
    Attacker& addAttacker(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        return sea_views::addAttackingStack(field<sea_views::AttackerList>(), unit, type, nation, count);
    }
    void addDefender(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        battle_views::addStack(field<sea_views::DefenderList>(), unit, type, nation, count);
    }
};

// The battle's phase and round.
class UpdateSeaBattleRequest : public battle_views::RoundView<ViewRequestId::UPDATE_SEA_BATTLE> {
public:
    using ViewKind::ViewKind;
};

// The attacking side: sea zone, hits to take, hits only ships may take, units chosen (aircraft
// and ships), then the alive, casualty and withdrawn stacks.
class UpdateSeaBattleAttackerRequest
    : public ViewKind<ViewRequestId::UPDATE_SEA_BATTLE_ATTACKER, TerritoryId, uint32_t, uint32_t, uint32_t,
                      sea_views::AliveList, sea_views::DeadList, sea_views::WithdrawnList> {
public:
    using Unit = sea_views::AttackingStack;
    using Cargo = sea_views::Cargo;

    UpdateSeaBattleAttackerRequest(const TerritoryId& site, uint32_t hits, uint32_t shipHits, uint32_t chosen)
        : ViewKind(site, hits, shipHits, chosen, sea_views::AliveList(), sea_views::DeadList(),
                   sea_views::WithdrawnList())
    {
    }
    Unit& addAliveUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        return sea_views::addAttackingStack(field<sea_views::AliveList>(), unit, type, nation, count);
    }
    Unit& addDeadUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        return sea_views::addAttackingStack(field<sea_views::DeadList>(), unit, type, nation, count);
    }
    Unit& addWithdrawnUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        return sea_views::addAttackingStack(field<sea_views::WithdrawnList>(), unit, type, nation, count);
    }
};

// The defending side: sea zone, hits to take, units chosen, then the alive, casualty and
// withdrawn stacks.
class UpdateSeaBattleDefenderRequest
    : public battle_views::SideView<ViewRequestId::UPDATE_SEA_BATTLE_DEFENDER, battle_views::Alive,
                                    battle_views::Dead, battle_views::Withdrawn> {
public:
    using SideView::SideView;
};

// The battle in the sea zone is over.
class StopSeaBattleRequest : public battle_views::SiteView<ViewRequestId::STOP_SEA_BATTLE> {
public:
    using ViewKind::ViewKind;
};
