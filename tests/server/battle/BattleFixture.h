#pragma once

#include "server/battle/CombatBattle.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/support/SeatedPlayer.h"
#include "server/model/BattlePlan.h"
#include "server/model/GameModel.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginWithdrawResponse.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/EndWithdrawResponse.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/KillAttackerResponse.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/ReinstateUnitResponse.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/RemoveWithdrawalsResponse.h"
#include "server/requests/ResurrectAttackerResponse.h"
#include "server/requests/ResurrectDefenderResponse.h"
#include "server/requests/WithdrawUnitResponse.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "tests/server/battle/BattleViewLog.h"
#include "tests/server/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Units of a defending nation's stack of that type chosen as casualties by its player.
struct DefenderChoice {
    NationId nation;
    UnitType type;
    uint32_t count;
};

// The standard board without any unit, Germany to move, scripted dice, the views kept, and a
// player for each side: Germany attacks, the United Kingdom defends, the United States plays an
// ally of the defender, Japan an ally of the attacker.
class BattleTest : public ::testing::Test {
protected:
    BattleTest();

    Nation* nation(const NationId& id) { return model.nation(id); }
    Territory* territory(uint32_t id) { return model.territory(TerritoryId(id)); }
    CombatUnit* place(const UnitType& type, const NationId& owner, uint32_t territoryId, uint32_t count = 1);
    // A German attacking stack with one move left, against the territory.
    InvaderUnit* invade(uint32_t site, const UnitType& type, uint32_t count,
                        const CombatTarget& target = CombatTarget::TERRITORY);
    BattlePlan* plan(uint32_t site) { return model.battlePlan(TerritoryId(site)); }
    // The count of each unit type of the nation standing in the territory, as "count x type".
    std::vector<std::string> unitsIn(uint32_t territoryId, const NationId& owner);

    // The requests, as a player sends them; each returns the response.
    BeginBattleResponse begin(CombatBattle& battle);
    EndBattleResponse end(CombatBattle& battle);
    FireAttackerResponse fireAttacker(CombatBattle& battle);
    KillAttackerResponse killAttacker(CombatBattle& battle, const BattleUnit* stack, uint32_t count);
    ResurrectAttackerResponse resurrectAttacker(CombatBattle& battle, const BattleUnit* stack, uint32_t count);
    FireDefenderResponse fireDefender(CombatBattle& battle, const GamePlayer& player);
    KillDefenderResponse killDefender(CombatBattle& battle, const GamePlayer& player, const BattleUnit* stack,
                                      uint32_t count);
    ResurrectDefenderResponse resurrectDefender(CombatBattle& battle, const GamePlayer& player,
                                                const BattleUnit* stack, uint32_t count);
    RemoveCasualtiesResponse removeCasualties(CombatBattle& battle, const GamePlayer& player);
    BeginWithdrawResponse beginWithdraw(CombatBattle& battle, const GamePlayer& player);
    WithdrawUnitResponse withdrawUnit(CombatBattle& battle, const GamePlayer& player, const BattleUnit* stack,
                                      uint32_t count);
    ReinstateUnitResponse reinstateUnit(CombatBattle& battle, const GamePlayer& player, const BattleUnit* stack,
                                        uint32_t count);
    EndWithdrawResponse endWithdraw(CombatBattle& battle, const GamePlayer& player);
    RemoveWithdrawalsResponse removeWithdrawals(CombatBattle& battle, const GamePlayer& player, uint32_t refuge);
    GetBattleStateResponse state(CombatBattle& battle, const GamePlayer& player);

    // The first alive, casualty or withdrawn stack of that type on each side.
    static BattleAttacker* attacker(Battle& battle, const UnitType& type);
    static BattleDefender* defender(Battle& battle, const UnitType& type);
    // The player of a defending nation; each chooses among its own stacks.
    const SeatedPlayer& playerOf(const NationId& nation) const;
    // Each choice made by the player of its nation, on its alive stack; whether all were taken.
    bool choose(CombatBattle& battle, const std::vector<DefenderChoice>& choices);
    // The units of the defending stacks that died.
    static uint32_t deadDefenderUnits(Battle& battle);

    GameModel model;
    ScriptedFaces faces;
    Dice dice{faces.generator()};
    BattleViewLog views;
    SequencedReferee referee{dice, model, views};
    SeatedPlayer germany{{NationId::GERMANY}};
    SeatedPlayer britain{{NationId::UNITED_KINGDOM}};
    SeatedPlayer america{{NationId::UNITED_STATES}};
    SeatedPlayer japan{{NationId::JAPAN}};
};

// The phase the record stands in, as a number.
inline uint32_t phaseOf(CombatBattle& battle)
{
    return battle.battle().phase().value();
}
