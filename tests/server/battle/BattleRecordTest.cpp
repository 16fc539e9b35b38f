/*
 * Tests the battle record on its own, calling SeaBattle, LandBattle and RaidBattle directly,
 * without requests or players. Invaders from the plan and units of the zone are added to a battle,
 * which gathers them into stacks. Kills, resurrections and withdrawals then move units between its
 * lists, and nextPhase() steps through a round until it returns false. Stacks are compared as
 * "count x type" and phases mostly as numbers.
 */
#include "foundation/ids/bad_id.h"
#include "server/battle/LandBattle.h"
#include "server/battle/RaidBattle.h"
#include "server/battle/SeaBattle.h"
#include "server/model/InvaderUnit.h"
#include "tests/server/battle/BattleFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Hosts the land and raid battles of these tests too: the class constructed decides the kind of
// battle, not the territory.
constexpr uint32_t ZONE = 81;

// Gives one line per stack in list order without adding up, so two stacks of one type would show
// as two lines. That is what makes a missing merge visible, which unitsIn() would hide.
template <typename Iterator>
std::vector<std::string> stacksOf(Iterator stacks)
{
    std::vector<std::string> lines;
    while (stacks.hasNext()) {
        auto* stack = stacks.next();
        lines.push_back(std::to_string(stack->count()) + "x" + std::to_string(stack->unitType().value()));
    }
    return lines;
}

// Cargo entries have a count and a unit type as stacks do, so the same walk serves for both.
std::vector<std::string> cargoOf(const BattleAttacker* stack)
{
    return stacksOf(stack->cargoList());
}

using BattleRecordTest = BattleTest;

TEST_F(BattleRecordTest, LikeStacksMergeAndMovedUnitsFormNewStacks)
{
    invade(ZONE, UnitType::SUBMARINE, 2);
    invade(ZONE, UnitType::SUBMARINE, 1);
    place(UnitType::BATTLESHIP, NationId::UNITED_KINGDOM, ZONE, 2);
    place(UnitType::BATTLESHIP, NationId::UNITED_KINGDOM, ZONE, 1);
    SeaBattle battle(*plan(ZONE), referee);
    std::unique_ptr<InvaderForce> invaders(plan(ZONE)->invaders());
    while (invaders->hasNext())
        battle.addAttacker(*invaders->next());
    std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(ZONE)));
    while (units->hasNext())
        battle.addDefender(*units->next());
    EXPECT_THAT(stacksOf(battle.attackers()), ElementsAre("3x9"));
    EXPECT_THAT(stacksOf(battle.defenders()), ElementsAre("3x8"));

    BattleAttacker* submarines = battle.attackers().next();
    // Remembered to show that the alive stack keeps its id through the kills, while the casualties
    // split off from it get another.
    UnitId alive = submarines->unitId();
    battle.killAttacker(submarines, 1);
    // The second kill joins the casualty stack of the first: one stack of 2 is expected, not two
    // of 1.
    battle.killAttacker(submarines, 1);
    EXPECT_EQ(battle.attackers().next()->unitId(), alive);
    EXPECT_THAT(stacksOf(battle.attackerCasualtyList()), ElementsAre("2x9"));
    EXPECT_NE(battle.attackerCasualtyList().next()->unitId(), alive);
    EXPECT_TRUE(battle.attackerCasualtyList().next()->isCasualty());
    EXPECT_EQ(battle.attackerKilled(), 2u);

    battle.resurrectAttacker(battle.attackerCasualtyList().next(), 2);
    EXPECT_THAT(stacksOf(battle.attackers()), ElementsAre("3x9"));
    EXPECT_EQ(battle.attackers().next()->unitId(), alive) << "merged back into the old stack";
    EXPECT_FALSE(battle.attackerCasualtyList().hasNext());
    EXPECT_EQ(battle.attackerKilled(), 0u);

    // The record accepts a move of nothing and still adds an empty stack to the withdrawn list.
    // The kill and resurrect requests of CombatLandBattle refuse a count of zero.
    battle.withdrawAttacker(submarines, 0);
    EXPECT_THAT(stacksOf(battle.withdrawnAttackers()), ElementsAre("0x9")) << "a move of nothing";
    EXPECT_THAT(stacksOf(battle.attackers()), ElementsAre("3x9"));

    BattleDefender* battleships = battle.defenders().next();
    battle.killDefender(battleships, 3);
    // Taken while the stack is still among the casualties, as removeCasualties() moves it to the
    // dead, where findDefender() no longer finds it.
    UnitId dead = battle.defenderCasualtyList().next()->unitId();
    // Set to a number other than zero so that the reset by removeCasualties() can be seen.
    battle.setAttackerCasualties(4);
    battle.removeCasualties();
    EXPECT_THAT(stacksOf(battle.deadDefenders()), ElementsAre("3x8"));
    EXPECT_EQ(battle.defenderCount(), 0u);
    EXPECT_EQ(battle.attackerCasualties(), 0u);
    try {
        battle.findDefender(dead);
        ADD_FAILURE() << "a dead stack is not found";
    } catch (const bad_id& failure) {
        EXPECT_STREQ(failure.name(), "UnitId");
    }
}

// Parts of a loaded stack take along what their units can carry; nothing is copied.
TEST_F(BattleRecordTest, SplittingALoadedStackSharesItsCargo)
{
    struct Case {
        const char* what;
        uint32_t moved;
        std::vector<std::string> movedCargo;
        std::vector<std::string> keptCargo;
    };
    // Three transports carry 2 infantry (1) and 2 armour (2), loaded in that order. The moved part
    // fills up first: one transport takes both infantry, two take both infantry and one armour,
    // and the part left behind keeps the rest.
    const Case cases[] = {
        {"one of three transports: the first entries that fit", 1, {"2x1"}, {"2x2"}},
        {"two of three", 2, {"2x1", "1x2"}, {"1x2"}},
        {"all three", 3, {"2x1", "2x2"}, {}},
        {"none", 0, {}, {"2x1", "2x2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the transports of the case before; the next use of plan(ZONE) starts without them.
        model.removeBattlePlan(plan(ZONE));
        InvaderUnit* transports = invade(ZONE, UnitType::TRANSPORT, 3);
        transports->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 2, true);
        transports->addCargo(UnitType::ARMOR, nation(NationId::JAPAN), 2, false);
        SeaBattle battle(*plan(ZONE), referee);
        battle.addAttacker(*transports);
        BattleAttacker* loaded = battle.attackers().next();
        battle.killShip(loaded, c.moved);
        BattleAttacker* part = battle.attackerCasualtyList().next();
        EXPECT_EQ(cargoOf(part), c.movedCargo);
        // With all three moved, no part is left behind whose cargo could be compared.
        if (c.moved < 3) {
            EXPECT_EQ(cargoOf(battle.attackers().next()), c.keptCargo);
        }
        // Units lost through killShip() are counted as ships, apart from the attackers killed by
        // hits.
        EXPECT_EQ(battle.shipsKilled(), c.moved);
        EXPECT_EQ(battle.attackerKilled(), 0u);
    }
}

// The phases from begin to the end of the first round, and the phase of the second.
TEST_F(BattleRecordTest, PhaseSequences)
{
    enum Kind { LAND, LAND_WITH_GUN, SEA };
    struct Case {
        const char* what;
        Kind kind;
        std::vector<UnitType> attackers;
        std::vector<UnitType> defenders;
        // The phase begin() opens with, followed by each one that nextPhase() steps to.
        std::vector<uint32_t> round;
        uint32_t nextRound;
    };
    // In the land rows 5 is the gun's fire, 6 the removal of what it hit, 7 the attacker's fire, 9
    // the defender's, 8 the removal of casualties and 14 the end. The gun adds 5 and 6 only if
    // aircraft attack, and only in the first round, which is why the second opens with 7.
    const Case cases[] = {
        {"land, no gun", LAND, {UnitType::FIGHTER}, {UnitType::INFANTRY}, {7, 9, 8}, 7},
        {"land, gun and aircraft", LAND_WITH_GUN, {UnitType::FIGHTER}, {UnitType::INFANTRY}, {5, 6, 7, 9, 8}, 7},
        {"land, gun and armour only", LAND_WITH_GUN, {UnitType::ARMOR}, {UnitType::INFANTRY}, {7, 9, 8}, 7},
        {"land, no attacker", LAND, {}, {UnitType::INFANTRY}, {14}, 7},
        {"sea, submarines and battleship against a transport", SEA, {UnitType::SUBMARINE, UnitType::BATTLESHIP},
         {UnitType::TRANSPORT}, {2, 4, 7, 9, 8, 12}, 2},
        {"sea, submarines against fighters", SEA, {UnitType::SUBMARINE}, {UnitType::FIGHTER}, {9, 8, 12}, 9},
        {"sea, bombers against a submarine", SEA, {UnitType::BOMBER}, {UnitType::SUBMARINE}, {7, 10, 13}, 7},
        {"sea, submarines only against a carrier", SEA, {UnitType::SUBMARINE}, {UnitType::CARRIER}, {2, 4, 9, 8, 12}, 2},
        {"sea, no attacker", SEA, {}, {UnitType::CARRIER}, {14}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.removeBattlePlan(plan(ZONE));
        for (const UnitType& type : c.attackers)
            invade(ZONE, type, 1);
        std::unique_ptr<Battle> battle;
        if (c.kind == SEA)
            battle = std::make_unique<SeaBattle>(*plan(ZONE), referee);
        else
            battle = std::make_unique<LandBattle>(*plan(ZONE), referee, c.kind == LAND_WITH_GUN);
        std::unique_ptr<InvaderForce> invaders(plan(ZONE)->invaders());
        while (invaders->hasNext())
            battle->addAttacker(*invaders->next());
        CombatUnit defending(c.defenders.front(), nation(NationId::UNITED_KINGDOM), 1);
        battle->addDefender(defending);
        // The stacks have to be in before this call, since the opening phase depends on them;
        // without an attacker it goes straight to 14.
        battle->begin();
        std::vector<uint32_t> phases{battle->phase().value()};
        while (battle->nextPhase())
            phases.push_back(battle->phase().value());
        EXPECT_EQ(phases, c.round);
        // A battle without attackers is over before a round starts, so its round stays 0 and the
        // table's last number is not looked at.
        if (battle->attackerCount() > 0) {
            battle->nextRound();
            EXPECT_EQ(battle->phase().value(), c.nextRound);
            EXPECT_EQ(battle->round(), 2u);
        } else {
            EXPECT_EQ(battle->round(), 0u);
        }
    }
}

TEST_F(BattleRecordTest, RaidRunsOneRound)
{
    invade(ZONE, UnitType::BOMBER, 1, CombatTarget::INDUSTRY);
    RaidBattle battle(*plan(ZONE), referee);
    battle.begin();
    // A second begin must change nothing: the raid still stands in its first phase.
    battle.begin();
    EXPECT_EQ(battle.phase(), BattlePhase::ANTIAIRCRAFT_FIRE);
    EXPECT_TRUE(battle.nextPhase());
    EXPECT_TRUE(battle.nextPhase());
    EXPECT_FALSE(battle.nextPhase());
    // After the third phase neither a new round nor a withdrawal moves the raid on, so phase and
    // round stay as they were.
    battle.nextRound();
    battle.withdraw();
    EXPECT_EQ(battle.phase(), BattlePhase::ATTACKER_FIRES);
    EXPECT_EQ(battle.round(), 1u);
}

} // namespace
