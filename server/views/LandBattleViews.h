#pragma once

#include "server/views/BattleViewItems.h"

// A land battle on the clients' battle boards.

// Opens the battle: site, phase, round, four flags (always false), the alive stacks of each side.
class StartLandBattleRequest
    : public ViewKind<ViewRequestId::START_LAND_BATTLE, TerritoryId, BattlePhase, uint32_t, bool, bool, bool, bool,
                      battle_views::Attackers, battle_views::Defenders> {
public:
    using Attacker = battle_views::Stack;
    using Defender = battle_views::Stack;

    StartLandBattleRequest(const TerritoryId& site, const BattlePhase& phase, uint32_t round, bool first, bool second,
                           bool third, bool fourth)
        : ViewKind(site, phase, round, first, second, third, fourth, battle_views::Attackers(),
                   battle_views::Defenders())
    {
    }
    void addAttacker(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        battle_views::addStack(field<battle_views::Attackers>(), unit, type, nation, count);
    }
    void addDefender(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count)
    {
        battle_views::addStack(field<battle_views::Defenders>(), unit, type, nation, count);
    }
};

// The battle's phase and round.
class UpdateLandBattleRequest : public battle_views::RoundView<ViewRequestId::UPDATE_LAND_BATTLE> {
public:
    using ViewKind::ViewKind;
};

// The attacking side: site, hits to take, units chosen, then the alive, casualty and withdrawn
// stacks.
class UpdateLandBattleAttackerRequest
    : public battle_views::SideView<ViewRequestId::UPDATE_LAND_BATTLE_ATTACKER, battle_views::Alive,
                                    battle_views::Dead, battle_views::Withdrawn> {
public:
    using SideView::SideView;
};

// The defending side: site, hits to take, units chosen, then the alive and casualty stacks; the
// withdrawn defenders are not shown.
class UpdateLandBattleDefenderRequest
    : public battle_views::SideView<ViewRequestId::UPDATE_LAND_BATTLE_DEFENDER, battle_views::Alive,
                                    battle_views::Dead> {
public:
    using SideView::SideView;
};

// The battle at the site is over.
class StopLandBattleRequest : public battle_views::SiteView<ViewRequestId::STOP_LAND_BATTLE> {
public:
    using ViewKind::ViewKind;
};
