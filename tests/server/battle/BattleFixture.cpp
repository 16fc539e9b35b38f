/*
 * Sets up the board for the battle tests and drives a battle the way players do. The constructor
 * starts a standard game and strips it of units; place() and invade() then put up the two sides.
 * The request helpers share one pattern: address the request to the battle's own territory, hand
 * it over with a fresh response, and return that response, so a test can check refusals as well as
 * successes. The remaining helpers find stacks in the battle record, and choose() joins such a
 * search to the kill requests of several players.
 */
#include "tests/server/battle/BattleFixture.h"

#include "server/model/InvaderUnit.h"
#include "server/model/StandardGameData.h"

#include <map>
#include <memory>

BattleTest::BattleTest()
{
    model.newGame(StandardGameData());
    // The walk is an object the caller owns. The units are emptied during it and taken out of the
    // model together afterwards, not one by one under the running walk.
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

// The stack goes into the plan of the site and not among the units of the territory, so unitsIn()
// does not count it before the battle puts it there.
InvaderUnit* BattleTest::invade(uint32_t site, const UnitType& type, uint32_t count, const CombatTarget& target)
{
    return plan(site)->addInvader(type, nation(NationId::GERMANY), count, 1, target);
}

// Stacks of the same type are added up, and the ordered map sorts the lines by type number,
// whatever the order in the territory. One infantry (1), one armour (2) and a gun (5) give "1x1",
// "1x2", "1x5".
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

// The requests below take their territory from here, so they match the battle they are sent to. A
// test that wants an unknown stack id has to build its request by hand.
TerritoryId siteOf(CombatBattle& battle)
{
    return battle.battle().territory()->territoryId();
}

} // namespace

BeginBattleResponse BattleTest::begin(CombatBattle& battle)
{
    BeginBattleResponse response;
    battle.beginBattle(BeginBattleRequest(siteOf(battle)), response);
    return response;
}

EndBattleResponse BattleTest::end(CombatBattle& battle)
{
    EndBattleResponse response;
    battle.endBattle(EndBattleRequest(siteOf(battle)), response);
    return response;
}

// The attacker's fire, kill and resurrect requests carry no player, unlike those of the defender,
// so there is no wrong sender to test for them.
FireAttackerResponse BattleTest::fireAttacker(CombatBattle& battle)
{
    FireAttackerResponse response;
    battle.fireAttacker(FireAttackerRequest(siteOf(battle)), response);
    return response;
}

// The stack must not be null, as its id is read here. attacker() returns null for a type it does
// not find.
KillAttackerResponse BattleTest::killAttacker(CombatBattle& battle, const BattleUnit* stack, uint32_t count)
{
    KillAttackerResponse response;
    battle.killAttacker(KillAttackerRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

// Expects the casualty stack, which has an id of its own. After a kill, look it up again instead
// of passing the stack the units were taken from.
ResurrectAttackerResponse BattleTest::resurrectAttacker(CombatBattle& battle, const BattleUnit* stack,
                                                        uint32_t count)
{
    ResurrectAttackerResponse response;
    battle.resurrectAttacker(ResurrectAttackerRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

FireDefenderResponse BattleTest::fireDefender(CombatBattle& battle, const GamePlayer& player)
{
    FireDefenderResponse response;
    battle.fireDefender(player, FireDefenderRequest(siteOf(battle)), response);
    return response;
}

// Takes the common base type and reads just the id, so a test can pass an attacking stack and see
// it refused.
KillDefenderResponse BattleTest::killDefender(CombatBattle& battle, const GamePlayer& player,
                                              const BattleUnit* stack, uint32_t count)
{
    KillDefenderResponse response;
    battle.killDefender(player, KillDefenderRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

ResurrectDefenderResponse BattleTest::resurrectDefender(CombatBattle& battle, const GamePlayer& player,
                                                        const BattleUnit* stack, uint32_t count)
{
    ResurrectDefenderResponse response;
    battle.resurrectDefender(player, ResurrectDefenderRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

RemoveCasualtiesResponse BattleTest::removeCasualties(CombatBattle& battle, const GamePlayer& player)
{
    RemoveCasualtiesResponse response;
    battle.removeCasualties(player, RemoveCasualtiesRequest(siteOf(battle)), response);
    return response;
}

BeginWithdrawResponse BattleTest::beginWithdraw(CombatBattle& battle, const GamePlayer& player)
{
    BeginWithdrawResponse response;
    battle.beginWithdraw(player, BeginWithdrawRequest(siteOf(battle)), response);
    return response;
}

WithdrawUnitResponse BattleTest::withdrawUnit(CombatBattle& battle, const GamePlayer& player,
                                              const BattleUnit* stack, uint32_t count)
{
    WithdrawUnitResponse response;
    battle.withdrawUnit(player, WithdrawUnitRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

ReinstateUnitResponse BattleTest::reinstateUnit(CombatBattle& battle, const GamePlayer& player,
                                                const BattleUnit* stack, uint32_t count)
{
    ReinstateUnitResponse response;
    battle.reinstateUnit(player, ReinstateUnitRequest(siteOf(battle), stack->unitId(), count), response);
    return response;
}

EndWithdrawResponse BattleTest::endWithdraw(CombatBattle& battle, const GamePlayer& player)
{
    EndWithdrawResponse response;
    battle.endWithdraw(player, EndWithdrawRequest(siteOf(battle)), response);
    return response;
}

// The refuge comes as a bare number, which lets a test name a territory that does not exist.
RemoveWithdrawalsResponse BattleTest::removeWithdrawals(CombatBattle& battle, const GamePlayer& player,
                                                        uint32_t refuge)
{
    RemoveWithdrawalsResponse response;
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

// Walks the lists in the order given, so a match in an earlier list hides those in later ones. The
// iterators are copied out of the list and the caller's are not moved.
template <typename Iterator>
auto* firstOfType(std::initializer_list<Iterator> lists, const UnitType& type)
{
    for (Iterator stacks : lists)
        while (stacks.hasNext()) {
            auto* stack = stacks.next();
            if (stack->unitType() == type)
                return stack;
        }
    // A plain nullptr would have another type than the return above, and auto* needs both to
    // agree; the cast names the pointer type that next() returns.
    return static_cast<decltype(std::declval<Iterator&>().next())>(nullptr);
}

} // namespace

// With alive stacks searched first, a stack chosen in part yields what is still alive. Its
// casualties are found once no alive stack of that type is left.
BattleAttacker* BattleTest::attacker(Battle& battle, const UnitType& type)
{
    return firstOfType({battle.attackers(), battle.attackerCasualtyList(), battle.withdrawnAttackers()}, type);
}

// Looks at the type alone. When two nations defend with the same type this gives the first stack,
// and the other must be found by its owner.
BattleDefender* BattleTest::defender(Battle& battle, const UnitType& type)
{
    return firstOfType({battle.defenders(), battle.defenderCasualtyList(), battle.withdrawnDefenders()}, type);
}

// The United States maps to the American player, and any other nation to the British one.
const SeatedPlayer& BattleTest::playerOf(const NationId& nation) const
{
    return nation == NationId::UNITED_STATES ? america : britain;
}

// Stops at the first choice that fails, and the choices made before it stay made. The search
// starts afresh for each choice, because earlier ones shrink the alive stacks: with two American
// infantry, two separate choices of one take first one and then the other.
bool BattleTest::choose(CombatBattle& battle, const std::vector<DefenderChoice>& choices)
{
    for (const DefenderChoice& choice : choices) {
        BattleDefender* stack = nullptr;
        for (auto stacks = battle.battle().defenders(); stacks.hasNext() && !stack;) {
            BattleDefender* alive = stacks.next();
            if (alive->owner()->nationId() == choice.nation && alive->unitType() == choice.type)
                stack = alive;
        }
        if (!stack || !killDefender(battle, playerOf(choice.nation), stack, choice.count).isAccepted())
            return false;
    }
    return true;
}

// Counts units, not stacks: dead stacks of 2 and 1 give 3. Chosen casualties count here after
// removeCasualties() has moved them to the dead.
uint32_t BattleTest::deadDefenderUnits(Battle& battle)
{
    uint32_t units = 0;
    for (auto stacks = battle.deadDefenders(); stacks.hasNext();)
        units += stacks.next()->count();
    return units;
}
