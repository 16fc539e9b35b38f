#pragma once

#include "server/views/BattleViewItems.h"

// A raid on the clients' battle boards: the raiding stacks only; the defender is named by its
// nation.

// Opens the raid: the raided territory, its owner, the phase and the raiding stacks.
class StartRaidBattleRequest
    : public ViewKind<ViewRequestId::START_RAID_BATTLE, TerritoryId, NationId, BattlePhase, battle_views::Attackers> {
public:
    using Unit = battle_views::Stack;

    StartRaidBattleRequest(const TerritoryId& site, const NationId& owner, const BattlePhase& phase)
        : ViewKind(site, owner, phase, battle_views::Attackers())
    {
    }
    void addAttacker(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        battle_views::addStack(field<battle_views::Attackers>(), unit, type, nation, count);
    }
};

// The raid now: territory, phase, hits to take, raiders chosen, damage rolled, then the alive
// and casualty raiding stacks.
class UpdateRaidBattleRequest
    : public ViewKind<ViewRequestId::UPDATE_RAID_BATTLE, TerritoryId, BattlePhase, uint32_t, uint32_t, uint32_t,
                      battle_views::Alive, battle_views::Dead> {
public:
    using Unit = battle_views::Stack;

    UpdateRaidBattleRequest(const TerritoryId& site, const BattlePhase& phase, uint32_t hits, uint32_t chosen,
                            uint32_t damage)
        : ViewKind(site, phase, hits, chosen, damage, battle_views::Alive(), battle_views::Dead())
    {
    }
    void addAliveUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        battle_views::addStack(field<battle_views::Alive>(), unit, type, nation, count);
    }
    void addDeadUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        battle_views::addStack(field<battle_views::Dead>(), unit, type, nation, count);
    }
};

// The raid on the territory is over.
class StopRaidBattleRequest : public battle_views::SiteView<ViewRequestId::STOP_RAID_BATTLE> {
public:
    using ViewKind::ViewKind;
};
