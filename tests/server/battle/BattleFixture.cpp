#include "tests/server/battle/BattleFixture.h"

#include "server/model/InvaderUnit.h"
#include "server/model/StandardGameData.h"

#include <map>
#include <memory>

BattleTest::BattleTest()
{
    model.newGame(StandardGameData());
    std::unique_ptr<CombatForce> units(model.combatUnits());
    while (units->hasNext())
        units->next()->clear();
    model.removeEmptyUnits();
    model.setCurrentNation(NationId::GERMANY);
}

CombatUnit* BattleTest::place(const UnitType& type, const NationId& owner, uint32_t territoryId, uint32_t count)
{
    return model.createCombatUnit(type, nation(owner), count, territory(territoryId));
}

InvaderUnit* BattleTest::invade(uint32_t site, const UnitType& type, uint32_t count, const CombatTarget& target)
{
    return plan(site)->addInvader(type, nation(NationId::GERMANY), count, 1, target);
}

std::vector<std::string> BattleTest::unitsIn(uint32_t territoryId, const NationId& owner)
{
    std::map<uint32_t, uint32_t> counts;
    std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(territoryId)));
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        if (unit->nation()->nationId() == owner)
            counts[unit->unitType().value()] += unit->count();
    }
    std::vector<std::string> lines;
    for (auto [type, count] : counts)
        lines.push_back(std::to_string(count) + "x" + std::to_string(type));
    return lines;
}

namespace {

TerritoryId siteOf(CombatBattle& battle)
{
    return battle.battle().territory()->territoryId();
}

} // namespace

GameMasterResponse BattleTest::begin(CombatBattle& battle)
{
    GameMasterResponse response;
    battle.beginBattle(BeginBattleRequest(siteOf(battle)), response);
    return response;
}

GameMasterResponse BattleTest::end(CombatBattle& battle)
{
    GameMasterResponse response;
    battle.endBattle(EndBattleRequest(siteOf(battle)), response);
    return response;
}

GameMasterResponse BattleTest::fireAttacker(CombatBattle& battle)
{
    GameMasterResponse response;
    battle.fireAttacker(FireAttackerRequest(siteOf(battle)), response);
    return response;
}

GameMasterResponse BattleTest::killAttacker(CombatBattle& battle, const BattleUnit* stack, uint32_t count)
{
    GameMasterResponse response;
    battle.killAttacker(KillAttackerRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

GameMasterResponse BattleTest::resurrectAttacker(CombatBattle& battle, const BattleUnit* stack, uint32_t count)
{
    GameMasterResponse response;
    battle.resurrectAttacker(ResurrectAttackerRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

GameMasterResponse BattleTest::fireDefender(CombatBattle& battle, const GamePlayer& player)
{
    GameMasterResponse response;
    battle.fireDefender(player, FireDefenderRequest(siteOf(battle)), response);
    return response;
}

GameMasterResponse BattleTest::killDefender(CombatBattle& battle, const GamePlayer& player, const BattleUnit* stack,
                                            uint32_t count)
{
    GameMasterResponse response;
    battle.killDefender(player, KillDefenderRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

GameMasterResponse BattleTest::resurrectDefender(CombatBattle& battle, const GamePlayer& player,
                                                 const BattleUnit* stack, uint32_t count)
{
    GameMasterResponse response;
    battle.resurrectDefender(player, ResurrectDefenderRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

GameMasterResponse BattleTest::removeCasualties(CombatBattle& battle, const GamePlayer& player)
{
    GameMasterResponse response;
    battle.removeCasualties(player, RemoveCasualtiesRequest(siteOf(battle)), response);
    return response;
}

GameMasterResponse BattleTest::beginWithdraw(CombatBattle& battle, const GamePlayer& player)
{
    GameMasterResponse response;
    battle.beginWithdraw(player, BeginWithdrawRequest(siteOf(battle)), response);
    return response;
}

GameMasterResponse BattleTest::withdrawUnit(CombatBattle& battle, const GamePlayer& player, const BattleUnit* stack,
                                            uint32_t count)
{
    GameMasterResponse response;
    battle.withdrawUnit(player, WithdrawUnitRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

GameMasterResponse BattleTest::reinstateUnit(CombatBattle& battle, const GamePlayer& player, const BattleUnit* stack,
                                             uint32_t count)
{
    GameMasterResponse response;
    battle.reinstateUnit(player, ReinstateUnitRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

GameMasterResponse BattleTest::endWithdraw(CombatBattle& battle, const GamePlayer& player)
{
    GameMasterResponse response;
    battle.endWithdraw(player, EndWithdrawRequest(siteOf(battle)), response);
    return response;
}

GameMasterResponse BattleTest::removeWithdrawals(CombatBattle& battle, const GamePlayer& player, uint32_t refuge)
{
    GameMasterResponse response;
    battle.removeWithdrawals(player, RemoveWithdrawalsRequest(siteOf(battle), TerritoryId(refuge)), response);
    return response;
}

GetBattleStateResponse BattleTest::state(CombatBattle& battle, const GamePlayer& player)
{
    GetBattleStateResponse response;
    battle.getBattleState(player, GetBattleStateRequest(siteOf(battle)), response);
    return response;
}

namespace {

template <typename Iterator>
auto* firstOfType(std::initializer_list<Iterator> lists, const UnitType& type)
{
    for (Iterator stacks : lists)
        while (stacks.hasNext()) {
            auto* stack = stacks.next();
            if (stack->unitType() == type)
                return stack;
        }
    return static_cast<decltype(std::declval<Iterator&>().next())>(nullptr);
}

} // namespace

BattleAttacker* BattleTest::attacker(Battle& battle, const UnitType& type)
{
    return firstOfType({battle.attackers(), battle.attackerCasualtyList(), battle.withdrawnAttackers()}, type);
}

BattleDefender* BattleTest::defender(Battle& battle, const UnitType& type)
{
    return firstOfType({battle.defenders(), battle.defenderCasualtyList(), battle.withdrawnDefenders()}, type);
}
