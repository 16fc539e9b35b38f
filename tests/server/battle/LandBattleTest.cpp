/*
 * Plays land battles through CombatLandBattle by sending the players' requests. A test puts German
 * stacks into the site's plan and defenders on the board, calls start(), and scripts the dice
 * before each fire. The phase numbers show whose turn it is: 5 is the gun's fire, 6 the removal of
 * what it hit, 7 the attacker's fire, 9 the defender's choice and fire, 8 the attacker's choice
 * and removal, 11 the naming of a refuge and 14 the end. After 8 the battle returns to 7 for
 * another round while both sides stand, and end() then settles the board.
 */
#include "server/battle/CombatLandBattle.h"
#include "tests/server/battle/BattleFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint32_t SITE = 8;   // the United Kingdom's
constexpr uint32_t REFUGE = 3; // Germany's, where the attackers came from

class LandBattleTest : public BattleTest {
protected:
    // The refuge is stored in the plan, so it has to be named there before a withdrawal can be
    // sent to it.
    LandBattleTest() { plan(SITE)->addRefuge(territory(REFUGE)); }

    // Call it once both sides are in place, because beginning the battle takes the stacks over
    // from plan and board. Another call replaces the battle, and references returned earlier are
    // then no longer valid.
    CombatLandBattle& start()
    {
        m_battle = std::make_unique<CombatLandBattle>(referee, model, views, *plan(SITE));
        EXPECT_TRUE(begin(*m_battle).isAccepted());
        return *m_battle;
    }

    // A round in which nobody hits: attacker and defender miss, nothing to remove.
    void missRound(CombatLandBattle& battle, std::vector<uint32_t> attackerFaces, std::vector<uint32_t> defenderFaces)
    {
        // Give one face for each unit that fires; a 6 misses for the units used here. A failed
        // ASSERT leaves this helper but not the test that called it.
        faces.script(std::move(attackerFaces));
        ASSERT_TRUE(fireAttacker(battle).isAccepted());
        faces.script(std::move(defenderFaces));
        ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
        ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    }

    std::unique_ptr<CombatLandBattle> m_battle;
};

TEST_F(LandBattleTest, GroundAttackFromBeginToCapture)
{
    invade(SITE, UnitType::INFANTRY, 2);
    invade(SITE, UnitType::ARMOR, 1);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
    place(UnitType::AA_GUN, NationId::UNITED_KINGDOM, SITE);
    CombatLandBattle& battle = start();
    // The gun sees no aircraft: the battle opens with the attacker's fire.
    EXPECT_EQ(phaseOf(battle), 7u);
    // The stacks that fight leave the board before the battle is shown: two infantry and one
    // armour of Germany (1), one infantry of the United Kingdom (4). The gun has no line, as it
    // does not join the defending stacks.
    EXPECT_THAT(views.take(), ElementsAre("remove invader 2x1 of 1", "remove invader 1x2 of 1", "remove 1x1 of 4",
                                          "start land 8 phase 7 round 1", "refresh"));

    faces.script({1, 6, 3}); // infantry hits on 1, armour on 3
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    // The infantry roll first and the armour last: 1 hits, 6 misses, 3 hits, which makes two.
    EXPECT_EQ(battle.battle().defenderCasualties(), 2u);
    EXPECT_EQ(phaseOf(battle), 9u);
    EXPECT_THAT(views.take(), ElementsAre("update land 8 phase 9 round 1", "refresh"));
    EXPECT_FALSE(fireAttacker(battle).isAccepted()) << "the phase has moved on";

    // Two hits on one defending unit: it must be chosen before the defender fires.
    EXPECT_EQ(fireDefender(battle, britain).reason(), ReasonId::TOO_FEW_CASUALTIES);
    BattleDefender* infantry = defender(battle.battle(), UnitType::INFANTRY);
    // One unit is enough for two hits, because the defence has no more to give.
    ASSERT_TRUE(killDefender(battle, britain, infantry, 1).isAccepted());
    faces.script({2}); // the chosen infantry still fires back
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    EXPECT_EQ(battle.battle().attackerCasualties(), 1u);
    EXPECT_EQ(phaseOf(battle), 8u);

    // The single hit may be taken from either stack; the attacker gives an infantry and keeps the
    // armour for the capture.
    BattleAttacker* attackingInfantry = attacker(battle.battle(), UnitType::INFANTRY);
    ASSERT_TRUE(killAttacker(battle, attackingInfantry, 1).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    // The last defender has been removed, so no second round follows.
    EXPECT_EQ(phaseOf(battle), 14u);
    EXPECT_FALSE(fireAttacker(battle).isAccepted());
    // Drops the views of the fight so that the list below holds just those of the ending.
    views.take();

    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_EQ(territory(SITE)->owner()->nationId(), NationId::GERMANY);
    EXPECT_THAT(unitsIn(SITE, NationId::GERMANY), ElementsAre("1x1", "1x2", "1x5")) << "the gun changed hands";
    EXPECT_THAT(unitsIn(SITE, NationId::UNITED_KINGDOM), IsEmpty());
    EXPECT_TRUE(plan(SITE)->hasNoInvaders());
    std::vector<std::string> shown = views.take();
    EXPECT_EQ(shown.back(), "refresh");
    // Only the last two lines are pinned down. What the capture sends before them is left open.
    EXPECT_EQ(shown[shown.size() - 2], "stop land 8");
}

TEST_F(LandBattleTest, AntiaircraftFireHitsAircraftOnly)
{
    invade(SITE, UnitType::FIGHTER, 2);
    invade(SITE, UnitType::INFANTRY, 1);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
    place(UnitType::AA_GUN, NationId::UNITED_KINGDOM, SITE, 3);
    CombatLandBattle& battle = start();
    // Two fighters are enough to make the gun fire first, so neither the attacker nor a nation
    // without a stack may act now.
    EXPECT_EQ(phaseOf(battle), 5u);
    EXPECT_FALSE(fireAttacker(battle).isAccepted());
    EXPECT_FALSE(fireDefender(battle, america).isAccepted()) << "an ally of the defender has no stack here";

    faces.script({1, 4}); // one die per aircraft, whatever the number of guns
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    // An empty script proves that two dice were rolled and not one for each of the three guns.
    EXPECT_EQ(faces.left(), 0u);
    EXPECT_EQ(phaseOf(battle), 6u);
    // The 1 hit and the 4 missed, so one fighter has to go; ground troops cannot be given in its
    // place.
    EXPECT_FALSE(killAttacker(battle, attacker(battle.battle(), UnitType::INFANTRY), 1).isAccepted());
    EXPECT_EQ(removeCasualties(battle, germany).reason(), ReasonId::TOO_FEW_CASUALTIES);
    ASSERT_TRUE(killAttacker(battle, attacker(battle.battle(), UnitType::FIGHTER), 1).isAccepted());
    EXPECT_FALSE(removeCasualties(battle, britain).isAccepted()) << "the attacker removes its casualties";
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 7u);

    // One fighter and one infantry are left to fire, hence two faces.
    faces.script({6, 6}); // fighter, infantry miss
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    faces.script({2}); // the defending infantry hits
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(killAttacker(battle, attacker(battle.battle(), UnitType::INFANTRY), 1).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    // Both sides still stand: the second round has no antiaircraft fire.
    EXPECT_EQ(phaseOf(battle), 7u);
    EXPECT_EQ(battle.battle().round(), 2u);

    // The infantry fell in the first round, so the fighter rolls alone.
    faces.script({6});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    faces.script({1}); // the last fighter falls
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(killAttacker(battle, attacker(battle.battle(), UnitType::FIGHTER), 1).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 14u);
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_EQ(territory(SITE)->owner()->nationId(), NationId::UNITED_KINGDOM);
    // The defending infantry is back on the board after the end, and the three guns stayed with
    // their owner because the site was held.
    EXPECT_THAT(unitsIn(SITE, NationId::UNITED_KINGDOM), ElementsAre("1x1", "3x5"));
    EXPECT_THAT(unitsIn(SITE, NationId::GERMANY), IsEmpty());
}

// The hits a side must take are capped at the units it has; the choice must match exactly.
TEST_F(LandBattleTest, WithdrawalFromTheSecondRoundBeforeFiring)
{
    invade(SITE, UnitType::INFANTRY, 1);
    invade(SITE, UnitType::FIGHTER, 1);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
    CombatLandBattle& battle = start();
    EXPECT_FALSE(beginWithdraw(battle, germany).isAccepted()) << "round 1";
    // A full round without losses brings the battle to round 2, in front of the attacker's fire,
    // where a withdrawal is possible.
    missRound(battle, {6, 6}, {6});
    EXPECT_FALSE(beginWithdraw(battle, britain).isAccepted()) << "not the attacker";
    // The flag stays off until a refuge is really wanted, even though the attacker could withdraw
    // now.
    EXPECT_FALSE(state(battle, germany).flag());

    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    // The infantry needs a territory to go to, so the battle waits in this phase for a refuge.
    EXPECT_EQ(phaseOf(battle), 11u);
    EXPECT_TRUE(state(battle, germany).flag()) << "the attacker is to name a refuge";
    EXPECT_FALSE(state(battle, britain).flag());
    EXPECT_TRUE(state(battle, britain).isAccepted());

    EXPECT_FALSE(removeWithdrawals(battle, germany, 81).isAccepted()) << "a sea zone";
    EXPECT_FALSE(removeWithdrawals(battle, germany, 49).isAccepted()) << "not where they came from";
    EXPECT_FALSE(removeWithdrawals(battle, germany, 999).isAccepted()) << "no such territory";
    EXPECT_FALSE(removeWithdrawals(battle, britain, REFUGE).isAccepted());
    ASSERT_TRUE(removeWithdrawals(battle, germany, REFUGE).isAccepted());
    // A single accepted refuge closes the fight; the units themselves move when the battle is
    // ended.
    EXPECT_EQ(phaseOf(battle), 14u);

    ASSERT_TRUE(end(battle).isAccepted());
    // The infantry went home; the fighter stays with the plan and ends in the site.
    EXPECT_THAT(unitsIn(REFUGE, NationId::GERMANY), ElementsAre("1x1"));
    EXPECT_THAT(unitsIn(SITE, NationId::GERMANY), ElementsAre("1x6"));
    EXPECT_EQ(territory(SITE)->owner()->nationId(), NationId::UNITED_KINGDOM);
}

TEST_F(LandBattleTest, WithdrawalRefusedAfterFiringAndInAmphibiousAttacks)
{
    struct Case {
        const char* what;
        bool amphibious;
        bool fireFirst;
    };
    const Case cases[] = {
        {"after the attacker fired in round 2", false, true},
        {"amphibious", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.removeBattlePlan(plan(SITE));
        // The mode belongs to the plan just made anew, so it is set again for each case; 2 stands
        // for the amphibious attack in this table.
        plan(SITE)->setMode(c.amphibious ? 2 : 1);
        invade(SITE, UnitType::INFANTRY, 1);
        CombatUnit* defending = place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
        CombatLandBattle& battle = start();
        // Leads to round 2, since a withdrawal in round 1 is refused anyway and would prove
        // nothing about the case.
        missRound(battle, {6}, {6});
        if (c.fireFirst) {
            faces.script({6});
            ASSERT_TRUE(fireAttacker(battle).isAccepted());
        }
        EXPECT_FALSE(beginWithdraw(battle, germany).isAccepted());
        // The battle is not ended here, so the defender is emptied by hand to keep it out of the
        // next case.
        defending->clear();
        model.removeEmptyUnits();
    }
}

TEST_F(LandBattleTest, AircraftAloneWithdrawAtOnceAndCaptureNothing)
{
    invade(SITE, UnitType::BOMBER, 1);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
    CombatLandBattle& battle = start();
    missRound(battle, {6}, {6});
    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    // No ground unit needs a refuge, so the phase that asks for one is skipped.
    EXPECT_EQ(phaseOf(battle), 14u);
    ASSERT_TRUE(end(battle).isAccepted());
    // The bomber is left standing in the site, which stays British: aircraft alone do not capture
    // it.
    EXPECT_THAT(unitsIn(SITE, NationId::GERMANY), ElementsAre("1x7"));
    EXPECT_EQ(territory(SITE)->owner()->nationId(), NationId::UNITED_KINGDOM);
}

TEST_F(LandBattleTest, BattleshipsBombardInTheFirstRoundOnly)
{
    invade(SITE, UnitType::BATTLESHIP, 1);
    invade(SITE, UnitType::INFANTRY, 1);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE, 2);
    CombatLandBattle& battle = start();
    // The battleship was added first and takes the 4; the infantry misses with the 6.
    faces.script({4, 6}); // battleship hits on 4
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    EXPECT_EQ(battle.battle().defenderCasualties(), 1u);
    // Null means the battleship is neither alive, a casualty nor withdrawn after its one shot. The
    // infantry is the only attacker left to count.
    EXPECT_EQ(attacker(battle.battle(), UnitType::BATTLESHIP), nullptr);
    EXPECT_EQ(battle.battle().attackerCount(), 1u);
}

// With nobody to bombard, the battleships go home at once and never land with the troops.
TEST_F(LandBattleTest, BattleshipsOfAnUndefendedLandingStayAtSea)
{
    invade(SITE, UnitType::BATTLESHIP, 1);
    invade(SITE, UnitType::INFANTRY, 1);
    CombatLandBattle& battle = start();
    // Without a defending stack the battle is over as soon as it begins, and only the end request
    // remains.
    EXPECT_EQ(phaseOf(battle), 14u);
    EXPECT_EQ(attacker(battle.battle(), UnitType::BATTLESHIP), nullptr);
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(SITE, NationId::GERMANY), ElementsAre("1x1"));
}

// A site whose only defence is a gun: the gun's owner fires it, and the site then falls.
TEST_F(LandBattleTest, SiteWithoutDefendingStacks)
{
    struct Case {
        const char* what;
        bool gun;
        bool aircraft;
        uint32_t phase;
    };
    const Case cases[] = {
        {"no units at all", false, false, 14},
        {"a gun against ground troops", true, false, 14},
        {"a gun against aircraft", true, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.removeBattlePlan(plan(SITE));
        plan(SITE);
        invade(SITE, UnitType::INFANTRY, 1);
        if (c.aircraft)
            invade(SITE, UnitType::FIGHTER, 1);
        // Stays null in the case without a gun, which the clearing at the end has to allow for.
        CombatUnit* gun = c.gun ? place(UnitType::AA_GUN, NationId::UNITED_KINGDOM, SITE) : nullptr;
        // Forgets the views of the set-up and of the case before.
        views.take();
        CombatLandBattle& battle = start();
        EXPECT_EQ(phaseOf(battle), c.phase);
        // A battle over at once shows its end, so whoever began it knows to end it.
        std::string state = "8 phase " + std::to_string(c.phase) + " round 1";
        // A battle that goes on shows its start and a refresh. One that is over at once has an
        // update between the two, which the insert below puts at the second place.
        std::vector<std::string> tail{"start land " + state, "refresh"};
        if (c.phase == 14)
            tail.insert(tail.begin() + 1, "update land " + state);
        std::vector<std::string> shown = views.take();
        // Must hold before the next line, where taking the tail's length from the end of a shorter
        // list would leave its bounds.
        ASSERT_GE(shown.size(), tail.size());
        EXPECT_EQ(std::vector<std::string>(shown.end() - tail.size(), shown.end()), tail);
        if (c.phase == 5) {
            EXPECT_FALSE(fireDefender(battle, america).isAccepted());
            // The gun misses the fighter, so there is nothing to remove, yet the removal must
            // still be sent to leave the gun's phase. With no defending stack the battle then
            // ends.
            faces.script({6});
            ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
            ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
            EXPECT_EQ(phaseOf(battle), 14u);
        }
        ASSERT_TRUE(end(battle).isAccepted());
        EXPECT_EQ(territory(SITE)->owner()->nationId(), NationId::GERMANY);
        // The capture changed the owner, and the next case has to find the site British again.
        territory(SITE)->setOwner(nation(NationId::UNITED_KINGDOM));
        if (gun)
            gun->clear();
        // The victors now stand in the site as ordinary units. They are emptied too, or they would
        // still be there when the next case begins.
        std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(SITE)));
        while (units->hasNext())
            units->next()->clear();
        model.removeEmptyUnits();
    }
}

TEST_F(LandBattleTest, UnknownStacksAndWrongPlayersAreRefused)
{
    invade(SITE, UnitType::INFANTRY, 2);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
    place(UnitType::INFANTRY, NationId::UNITED_STATES, SITE);
    CombatLandBattle& battle = start();
    // Two hits on two single infantry of different nations: each player will have to give its own.
    faces.script({1, 1});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    BattleDefender* british = defender(battle.battle(), UnitType::INFANTRY);
    UnitId american;
    // defender() goes by the type and yields the British stack here, so the American one is found
    // by its owner. Its id is kept in order to fetch the stack again later.
    for (auto stacks = battle.battle().defenders(); stacks.hasNext();) {
        BattleDefender* stack = stacks.next();
        if (stack->owner()->nationId() == NationId::UNITED_STATES)
            american = stack->unitId();
    }
    BattleAttacker* own = attacker(battle.battle(), UnitType::INFANTRY);
    KillDefenderResponse response;
    // Built by hand because the helper takes its id from an existing stack, and this id belongs to
    // none.
    battle.killDefender(britain, KillDefenderRequest(TerritoryId(SITE), UnitId(12345), 1), response);
    EXPECT_FALSE(response.isAccepted()) << "no stack has that id";
    EXPECT_FALSE(killDefender(battle, britain, own, 1).isAccepted()) << "an attacking stack";
    EXPECT_FALSE(killDefender(battle, america, british, 1).isAccepted()) << "another nation's stack";
    EXPECT_FALSE(killDefender(battle, britain, british, 2).isAccepted()) << "more than the stack holds";
    EXPECT_FALSE(resurrectDefender(battle, britain, british, 1).isAccepted()) << "not a casualty";
    ASSERT_TRUE(killDefender(battle, britain, british, 1).isAccepted());
    // The American player defends too: its stack must be chosen before the defence fires.
    EXPECT_EQ(fireDefender(battle, america).reason(), ReasonId::TOO_FEW_CASUALTIES);
    ASSERT_TRUE(killDefender(battle, america, battle.battle().findDefender(american), 1).isAccepted());
    // Both chosen infantry still fire, so the defence rolls two dice although its whole strength
    // is marked as lost.
    faces.script({6, 6});
    EXPECT_TRUE(fireDefender(battle, america).isAccepted());
    EXPECT_FALSE(fireDefender(battle, japan).isAccepted()) << "plays no defending nation";
}

// The hits a defence must take are capped at all its units, alive and chosen, whoever plays
// them: each player chooses only its own stacks, and the defence fires only once the side's
// choice matches. Six armour attack; the defence's dice all miss.
TEST_F(LandBattleTest, TheDefenceTakesTheHitsCappedAtAllItsUnitsWhoeverFires)
{
    const NationId UK = NationId::UNITED_KINGDOM, US = NationId::UNITED_STATES;
    const UnitType INF = UnitType::INFANTRY;
    struct Case {
        const char* what;
        uint32_t british, american; // defending infantry
        uint32_t hits;
        std::vector<DefenderChoice> choices;
        const SeatedPlayer* firing;
        // The outcome of the fire; it also decides below whether dice are scripted and which phase
        // is expected.
        ReasonId reason; // unspecified when the fire is accepted
    };
    // The number to be chosen is the smaller of the hits and the side's units. With 4 hits on 1
    // British and 2 American infantry it is 3, so any choice of 1 or 2 is too few, whoever fires.
    // With 2 hits it is 2, and the Americans may give both while the British give none.
    const Case cases[] = {
        {"alone: 2 hits, 1 of 3 chosen", 3, 0, 2, {{UK, INF, 1}}, &britain, ReasonId::TOO_FEW_CASUALTIES},
        {"alone: 2 hits, 3 of 3 chosen", 3, 0, 2, {{UK, INF, 3}}, &britain, ReasonId::TOO_MANY_CASUALTIES},
        {"alone: 2 hits, 2 chosen", 3, 0, 2, {{UK, INF, 2}}, &britain, ReasonId::UNSPECIFIED},
        {"alone: 3 hits on the single unit, chosen", 1, 0, 3, {{UK, INF, 1}}, &britain, ReasonId::UNSPECIFIED},
        {"alone: 4 hits on 3 units, 2 chosen", 3, 0, 4, {{UK, INF, 2}}, &britain, ReasonId::TOO_FEW_CASUALTIES},
        {"alone: no hit, none chosen", 2, 0, 0, {}, &britain, ReasonId::UNSPECIFIED},
        {"the British give their only unit for 3 hits", 1, 2, 3, {{UK, INF, 1}}, &britain,
         ReasonId::TOO_FEW_CASUALTIES},
        {"4 hits on 3: the British give their only unit and fire", 1, 2, 4, {{UK, INF, 1}}, &britain,
         ReasonId::TOO_FEW_CASUALTIES},
        {"4 hits on 3: the British gave theirs, the Americans fire", 1, 2, 4, {{UK, INF, 1}}, &america,
         ReasonId::TOO_FEW_CASUALTIES},
        {"4 hits on 3: one American more", 1, 2, 4, {{UK, INF, 1}, {US, INF, 1}}, &america,
         ReasonId::TOO_FEW_CASUALTIES},
        {"4 hits on 3: the Americans give both and fire", 1, 2, 4, {{US, INF, 2}}, &america,
         ReasonId::TOO_FEW_CASUALTIES},
        {"4 hits on 3: all three, the British fire", 1, 2, 4, {{UK, INF, 1}, {US, INF, 2}}, &britain,
         ReasonId::UNSPECIFIED},
        {"4 hits on 3: all three, the Americans fire", 1, 2, 4, {{US, INF, 1}, {UK, INF, 1}, {US, INF, 1}}, &america,
         ReasonId::UNSPECIFIED},
        {"2 hits: the Americans give both, the British none", 1, 2, 2, {{US, INF, 2}}, &britain, ReasonId::UNSPECIFIED},
        {"1 hit: one of each", 1, 2, 1, {{UK, INF, 1}, {US, INF, 1}}, &america, ReasonId::TOO_MANY_CASUALTIES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.removeBattlePlan(plan(SITE));
        invade(SITE, UnitType::ARMOR, 6);
        CombatUnit* british = place(INF, UK, SITE, c.british);
        // Left null when the case has no Americans, so that no empty stack enters the battle.
        CombatUnit* american = c.american > 0 ? place(INF, US, SITE, c.american) : nullptr;
        CombatLandBattle& battle = start();
        // One face per armour, with as many 1s in front as the case wants hits: 2 hits give 1, 1,
        // 6, 6, 6, 6. A case can therefore not ask for more than six.
        std::vector<uint32_t> attackerFaces(6, 6);
        std::fill_n(attackerFaces.begin(), c.hits, 1);
        faces.script(attackerFaces);
        ASSERT_TRUE(fireAttacker(battle).isAccepted());
        // The record keeps the hits as rolled: 3 hits on a single unit stay 3, and the cap applies
        // when the choice is checked.
        ASSERT_EQ(battle.battle().defenderCasualties(), c.hits);
        ASSERT_TRUE(choose(battle, c.choices));
        const bool accepted = c.reason == ReasonId::UNSPECIFIED;
        // A refused fire rolls nothing and gets no faces. An accepted one needs a face for each
        // defending unit, chosen ones included: 1 British and 2 Americans make 3.
        faces.script(std::vector<uint32_t>(accepted ? c.british + c.american : 0, 6));
        // Dropped so that the check below sees what the defence's fire sends and nothing earlier.
        views.take();
        FireDefenderResponse response = fireDefender(battle, *c.firing);
        EXPECT_EQ(response.isAccepted(), accepted);
        EXPECT_EQ(response.reason(), c.reason);
        // A refusal leaves the battle in the defender's phase, so the players could still correct
        // their choice.
        EXPECT_EQ(phaseOf(battle), accepted ? 8u : 9u);
        EXPECT_EQ(views.take().empty(), !accepted) << "a refusal sends nothing";
        if (accepted) {
            uint32_t chosen = 0;
            for (const DefenderChoice& choice : c.choices)
                chosen += choice.count;
            ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
            EXPECT_EQ(deadDefenderUnits(battle.battle()), chosen) << "every chosen unit is lost";
            // If the whole defence was chosen the battle is over: 1 of 1 gives 14. With 2 of 3
            // chosen one infantry stands, and round 2 opens with 7.
            EXPECT_EQ(phaseOf(battle), chosen == c.british + c.american ? 14u : 7u);
        }
        // These battles are not ended, so the defenders are emptied here before the next case
        // places its own.
        british->clear();
        if (american)
            american->clear();
        model.removeEmptyUnits();
    }
}

// A choice of no unit changes nothing: an empty stack left among the alive ones would keep a
// beaten side in the battle.
TEST_F(LandBattleTest, ChoicesOfNoUnitAreRefused)
{
    invade(SITE, UnitType::INFANTRY, 1);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
    CombatLandBattle& battle = start();
    faces.script({1});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    BattleDefender* british = defender(battle.battle(), UnitType::INFANTRY);
    EXPECT_FALSE(killDefender(battle, britain, british, 0).isAccepted());
    ASSERT_TRUE(killDefender(battle, britain, british, 1).isAccepted());
    // Looked up again because the infantry now sits in a casualty stack; the stack fetched before
    // the kill would be refused for another reason than its count.
    EXPECT_FALSE(resurrectDefender(battle, britain, defender(battle.battle(), UnitType::INFANTRY), 0).isAccepted());
    // The chosen infantry fires once more before it is removed, and its hit takes the last
    // attacker with it.
    faces.script({1});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    BattleAttacker* german = attacker(battle.battle(), UnitType::INFANTRY);
    EXPECT_FALSE(killAttacker(battle, german, 0).isAccepted());
    ASSERT_TRUE(killAttacker(battle, german, 1).isAccepted());
    // Clears the views of the accepted requests, so that the empty list below speaks for the
    // refused one alone.
    views.take();
    EXPECT_FALSE(resurrectAttacker(battle, attacker(battle.battle(), UnitType::INFANTRY), 0).isAccepted());
    EXPECT_TRUE(views.take().empty()) << "a refusal sends nothing";
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    // Both counts must reach zero: had a choice of no unit left an empty stack behind, its side
    // would still seem to be present.
    EXPECT_EQ(battle.battle().attackerCount(), 0u);
    EXPECT_EQ(battle.battle().defenderCount(), 0u);
    EXPECT_EQ(phaseOf(battle), 14u) << "both sides are gone";
}

} // namespace
