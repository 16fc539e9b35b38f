/*
 * Plays sea battles in one zone through CombatSeaBattle and checks what is left at sea, in the
 * refuge and on the island. A round goes from the submarines' first strike (phase 2, casualties in
 * 4) to the attacker's fire (7), the defender's fire (9), the removal of casualties (10) and the
 * withdrawals (11 to 13), then to a new round or to the end (14). Phases with nobody to act in
 * them are skipped. Units must be in the model before start(), and dice are scripted before each
 * step that rolls. Tests with a table of cases reuse one model, so each case has to clear its
 * units and plan.
 */
#include "server/battle/CombatSeaBattle.h"
#include "server/model/InvaderUnit.h"
#include "tests/server/battle/BattleFixture.h"

#include <gmock/gmock.h>

#include <utility>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr uint32_t ZONE = 81;    // next to the British capital 48 and neutral 59
constexpr uint32_t REFUGE = 9;   // a zone next to it
constexpr uint32_t ISLAND = 48;

class SeaBattleTest : public BattleTest {
protected:
    // Withdrawn ships can go only to a refuge listed in the plan. This is the one the tests add,
    // and the other territories they try are refused.
    SeaBattleTest() { plan(ZONE)->addRefuge(territory(REFUGE)); }

    CombatSeaBattle& start()
    {
        // In a loop over cases the new battle is built before the assignment destroys the previous
        // one.
        m_battle = std::make_unique<CombatSeaBattle>(referee, model, views, *plan(ZONE));
        // An ASSERT would not compile here, as it returns from the function without a value; a
        // failed begin is recorded and the test goes on.
        EXPECT_TRUE(begin(*m_battle).isAccepted());
        return *m_battle;
    }

    // A loaded German transport stack bound for a landing in the territory, with the landing's plan.
    InvaderUnit* loadedTransports(uint32_t count, uint32_t landing,
                                  std::vector<std::pair<UnitType, uint32_t>> cargo)
    {
        // The same units are entered twice, as cargo aboard and as invaders in the landing's plan.
        // The two records have to agree afterwards: what sinks or withdraws with a transport must
        // also leave the landing.
        InvaderUnit* transports = invade(ZONE, UnitType::TRANSPORT, count);
        transports->setUnladeTerritory(territory(landing));
        for (auto [type, units] : cargo) {
            transports->addCargo(type, nation(NationId::GERMANY), units, true);
            invade(landing, type, units);
        }
        return transports;
    }

    std::vector<std::string> landingParty(uint32_t landing)
    {
        // Gives count and type of each invader, such as "2x1" for two infantry. The list is empty
        // both without a plan and with a plan that has no invaders, so a test that cares about the
        // difference asks hasBattlePlan itself.
        std::vector<std::string> party;
        if (!model.hasBattlePlan(TerritoryId(landing)))
            return party;
        // The force comes as a raw pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<InvaderForce> invaders(plan(landing)->invaders());
        while (invaders->hasNext()) {
            InvaderUnit* invader = invaders->next();
            party.push_back(std::to_string(invader->count()) + "x" + std::to_string(invader->unitType().value()));
        }
        return party;
    }

    // The fighters on the carriers of that nation in the zone.
    uint32_t fightersAboard(const NationId& carrierNation)
    {
        // Sorts by the nation of the carrying unit, not of the fighter: an American fighter on a
        // British deck counts as British. It adds up cargo of whatever type, so it suits zones
        // where carriers are the only loaded units.
        uint32_t fighters = 0;
        std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(ZONE)));
        while (units->hasNext()) {
            CombatUnit* unit = units->next();
            if (unit->nation()->nationId() == carrierNation)
                fighters += unit->cargoCount();
        }
        return fighters;
    }

    std::unique_ptr<CombatSeaBattle> m_battle;
};

TEST_F(SeaBattleTest, SubmarinesStrikeFirstAtShips)
{
    invade(ZONE, UnitType::SUBMARINE, 1);
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::TRANSPORT, NationId::UNITED_KINGDOM, ZONE);
    place(UnitType::BATTLESHIP, NationId::UNITED_KINGDOM, ZONE);
    // The fighter on deck becomes a defending stack of its own, which can be chosen as a casualty
    // and rolls its own die.
    place(UnitType::CARRIER, NationId::UNITED_KINGDOM, ZONE)->addCargo(UnitType::FIGHTER, nation(NationId::UNITED_KINGDOM), 1);
    CombatSeaBattle& battle = start();
    EXPECT_EQ(phaseOf(battle), 2u);

    faces.script({2}); // only the submarine fires, and hits
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    EXPECT_EQ(phaseOf(battle), 4u);
    EXPECT_FALSE(killDefender(battle, britain, defender(battle.battle(), UnitType::FIGHTER), 1).isAccepted())
        << "the first strike hits ships only";
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::TRANSPORT), 1).isAccepted());
    EXPECT_FALSE(removeCasualties(battle, germany).isAccepted()) << "the defender removes these";
    ASSERT_TRUE(removeCasualties(battle, britain).isAccepted());
    EXPECT_EQ(phaseOf(battle), 7u);

    faces.script({6}); // the submarine fired already this round: only the battleship rolls
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    EXPECT_EQ(faces.left(), 0u);
    // The transport removed in phase 4 gets no shot back. Had it lived, it would have needed a
    // fourth die.
    faces.script({6, 6, 6}); // battleship, carrier, fighter
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 12u) << "the attacking submarine may withdraw";
    EXPECT_FALSE(endWithdraw(battle, britain).isAccepted());
    ASSERT_TRUE(endWithdraw(battle, germany).isAccepted());
    // Both sides still have units, so declining to withdraw opens round 2, again with the first
    // strike because the submarine lives.
    EXPECT_EQ(phaseOf(battle), 2u);
    EXPECT_EQ(battle.battle().round(), 2u);
}

// The hits a sea defence must take are capped at all its units, alive and chosen (the first
// strike's at all its ships), whoever plays them: each defending player chooses only its own,
// and the step that checks the choice is refused until the side's choice matches. The
// attackers' every die hits, the defence's every die misses.
TEST_F(SeaBattleTest, TheDefenceTakesTheHitsCappedAtAllItsUnitsInEveryPhase)
{
    const NationId UK = NationId::UNITED_KINGDOM, US = NationId::UNITED_STATES;
    const UnitType TRN = UnitType::TRANSPORT, SUB = UnitType::SUBMARINE;
    // One row sets up a whole battle: who attacks, who defends, which casualties are chosen and
    // who sends the request that checks them. Whether it should be accepted follows from the
    // reason alone.
    struct Case {
        const char* what;
        UnitType attackers; // three of them
        std::vector<DefenderChoice> defenders;
        uint32_t phase; // where the defence's choice is checked
        std::vector<DefenderChoice> choices;
        const SeatedPlayer* checking; // fires in phase 9, removes the casualties in 4 and 10
        ReasonId reason;              // unspecified when accepted
    };
    // The number to choose is the smaller of hits and units: 3 hits on 2 transports ask for 2, and
    // 3 hits on 4 ask for 3. In the first strike only ships count, so a transport and a carrier
    // with a fighter on deck make 2, not 3.
    const Case cases[] = {
        {"first strike, 3 hits on 2 ships: the British give theirs", SUB, {{UK, TRN, 1}, {US, TRN, 1}}, 4,
         {{UK, TRN, 1}}, &britain, ReasonId::TOO_FEW_CASUALTIES},
        {"first strike: the Americans still have theirs to give", SUB, {{UK, TRN, 1}, {US, TRN, 1}}, 4,
         {{UK, TRN, 1}}, &america, ReasonId::TOO_FEW_CASUALTIES},
        {"first strike: both ships given", SUB, {{UK, TRN, 1}, {US, TRN, 1}}, 4, {{US, TRN, 1}, {UK, TRN, 1}},
         &britain, ReasonId::UNSPECIFIED},
        {"first strike, 3 hits on 2 ships: the American fighter on deck stays", SUB,
         {{UK, TRN, 1}, {UK, UnitType::CARRIER, 1}}, 4, {{UK, TRN, 1}, {UK, UnitType::CARRIER, 1}}, &america,
         ReasonId::UNSPECIFIED},
        {"defender fires, 3 hits on 2: the British give theirs", UnitType::BATTLESHIP, {{UK, TRN, 1}, {US, TRN, 1}}, 9,
         {{UK, TRN, 1}}, &britain, ReasonId::TOO_FEW_CASUALTIES},
        {"defender fires: both given", UnitType::BATTLESHIP, {{UK, TRN, 1}, {US, TRN, 1}}, 9,
         {{UK, TRN, 1}, {US, TRN, 1}}, &america, ReasonId::UNSPECIFIED},
        {"defender fires, 3 hits on 4: one too many", UnitType::BATTLESHIP, {{UK, TRN, 2}, {US, TRN, 2}}, 9,
         {{UK, TRN, 2}, {US, TRN, 2}}, &britain, ReasonId::TOO_MANY_CASUALTIES},
        {"aircraft on submarines, 3 hits on 2: the Americans give theirs", UnitType::BOMBER,
         {{UK, SUB, 1}, {US, SUB, 1}}, 10, {{US, SUB, 1}}, &germany, ReasonId::TOO_FEW_CASUALTIES},
        {"aircraft on submarines: both given", UnitType::BOMBER, {{UK, SUB, 1}, {US, SUB, 1}}, 10,
         {{US, SUB, 1}, {UK, SUB, 1}}, &germany, ReasonId::UNSPECIFIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the invaders of the previous case, which would otherwise fight again beside the
        // new ones.
        model.removeBattlePlan(plan(ZONE));
        invade(ZONE, c.attackers, 3);
        std::vector<CombatUnit*> placed;
        for (const DefenderChoice& stack : c.defenders) {
            placed.push_back(place(stack.type, stack.nation, ZONE, stack.count));
            if (stack.type == UnitType::CARRIER)
                placed.back()->addCargo(UnitType::FIGHTER, nation(US), 1);
        }
        CombatSeaBattle& battle = start();
        // A 1 hits for submarines, battleships and bombers alike, so each case starts from three
        // hits.
        faces.script({1, 1, 1});
        ASSERT_TRUE(fireAttacker(battle).isAccepted());
        ASSERT_EQ(phaseOf(battle), c.phase);
        ASSERT_TRUE(choose(battle, c.choices));
        // Ten misses are more than the largest defence here, four transports, can roll. The script
        // therefore needn't be fitted to the case.
        faces.script(std::vector<uint32_t>(10, 6));
        // Reduces either answer to the same pair, so that both branches of the conditional below
        // have one type.
        auto outcome = [](const GameMasterResponse& response) {
            return std::make_pair(response.isAccepted(), response.reason());
        };
        // In phase 9 the choice is checked when the defender fires, as the stricken units still
        // shoot before they go. In phases 4 and 10 no shot follows, so the removal itself does the
        // checking.
        const auto [isAccepted, reason] = c.phase == 9 ? outcome(fireDefender(battle, *c.checking))
                                                       : outcome(removeCasualties(battle, *c.checking));
        const bool accepted = c.reason == ReasonId::UNSPECIFIED;
        EXPECT_EQ(isAccepted, accepted);
        EXPECT_EQ(reason, c.reason);
        // The phase must move on exactly when the request is accepted; a refusal leaves the
        // players where they were to mend their choice.
        EXPECT_EQ(phaseOf(battle) != c.phase, accepted);
        uint32_t chosen = 0;
        for (const DefenderChoice& choice : c.choices)
            chosen += choice.count;
        // Firing accepts the choice but doesn't remove the units. That takes the attacker's step
        // in phase 10, without which the count below would be premature.
        if (accepted && c.phase == 9)
            ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
        // After a refusal nothing may be dead, even though some units were already chosen.
        EXPECT_EQ(deadDefenderUnits(battle.battle()), accepted ? chosen : 0u);
        // Survivors would defend in the next case too. They are emptied first because
        // removeEmptyUnits takes away just the stacks without units.
        for (CombatUnit* unit : placed)
            unit->clear();
        model.removeEmptyUnits();
    }
}

TEST_F(SeaBattleTest, OnlyEnemiesOfTheAttackerDefend)
{
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::TRANSPORT, NationId::UNITED_KINGDOM, ZONE);
    place(UnitType::SUBMARINE, NationId::JAPAN, ZONE);
    CombatSeaBattle& battle = start();
    // Two stacks stand in the zone, but Japan is on Germany's side, so just the British transport
    // defends.
    EXPECT_EQ(battle.battle().defenderCount(), 1u);
    EXPECT_EQ(defender(battle.battle(), UnitType::SUBMARINE), nullptr);
    std::vector<std::string> shown = views.take();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "remove 1x9 of 2"), 0) << "the ally stays on the map";
}

TEST_F(SeaBattleTest, SubmarineHitsSinkShipsOnly)
{
    invade(ZONE, UnitType::BATTLESHIP, 1);
    invade(ZONE, UnitType::FIGHTER, 3);
    place(UnitType::SUBMARINE, NationId::UNITED_KINGDOM, ZONE, 2);
    place(UnitType::TRANSPORT, NationId::UNITED_KINGDOM, ZONE, 1);
    CombatSeaBattle& battle = start();
    faces.script({6, 6, 6, 6});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    faces.script({2, 2, 6}); // both submarines hit; the transport misses
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    // Submarine hits are kept in a count of their own, since they can't be met with aircraft. The
    // ordinary count stays at 0 because the transport missed.
    EXPECT_EQ(battle.battle().shipHits(), 2u);
    EXPECT_EQ(battle.battle().attackerCasualties(), 0u);

    BattleAttacker* fighters = attacker(battle.battle(), UnitType::FIGHTER);
    // Choosing two fighters is allowed at this point although both hits are the submarines'. The
    // mix of ships and aircraft is judged when the casualties are removed.
    ASSERT_TRUE(killAttacker(battle, fighters, 2).isAccepted());
    EXPECT_EQ(removeCasualties(battle, germany).reason(), ReasonId::TOO_FEW_CASUALTIES) << "the ship must go";
    ASSERT_TRUE(resurrectAttacker(battle, battle.battle().attackerCasualtyList().next(), 1).isAccepted());
    ASSERT_TRUE(killAttacker(battle, attacker(battle.battle(), UnitType::BATTLESHIP), 1).isAccepted());
    EXPECT_EQ(battle.battle().shipsKilled(), 1u);
    EXPECT_EQ(battle.battle().attackerKilled(), 1u);
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
}

TEST_F(SeaBattleTest, SubmarineHitsAreVoidAgainstAircraftAlone)
{
    invade(ZONE, UnitType::BOMBER, 2);
    place(UnitType::SUBMARINE, NationId::UNITED_KINGDOM, ZONE);
    CombatSeaBattle& battle = start();
    // Without an attacking submarine there is no first strike, so the round opens with the general
    // fire.
    EXPECT_EQ(phaseOf(battle), 7u);
    faces.script({6, 6});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    // Only aircraft against only submarines: the defender does not fire.
    EXPECT_EQ(phaseOf(battle), 10u);
    EXPECT_FALSE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 13u) << "the defending submarine may withdraw";
    EXPECT_FALSE(endWithdraw(battle, germany).isAccepted());
    BattleDefender* submarine = defender(battle.battle(), UnitType::SUBMARINE);
    // Withdrawing takes two steps: units are first set aside, then removeWithdrawals sends them to
    // a territory. Once a stack is set aside, endWithdraw is refused, so it can't be left without
    // a destination.
    ASSERT_TRUE(withdrawUnit(battle, britain, submarine, 1).isAccepted());
    EXPECT_TRUE(state(battle, britain).flag());
    EXPECT_FALSE(endWithdraw(battle, britain).isAccepted()) << "a stack is withdrawn";
    EXPECT_FALSE(removeWithdrawals(battle, britain, 48).isAccepted()) << "land";
    EXPECT_FALSE(removeWithdrawals(battle, britain, 7).isAccepted()) << "not next to the zone";
    ASSERT_TRUE(removeWithdrawals(battle, britain, REFUGE).isAccepted());
    // The only defender has left, so no new round starts and the battle is ready to end.
    EXPECT_EQ(phaseOf(battle), 14u);
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(REFUGE, NationId::UNITED_KINGDOM), ElementsAre("1x9"));
    EXPECT_THAT(unitsIn(ZONE, NationId::UNITED_KINGDOM), IsEmpty());
    EXPECT_THAT(unitsIn(ZONE, NationId::GERMANY), ElementsAre("2x7"));
}

// Bombers sink one of two British carriers that hold four fighters, and shoot down one fighter:
// the surviving carrier keeps two, the third is stranded.
TEST_F(SeaBattleTest, FightersOfASunkCarrierRedockLandOrAreLost)
{
    enum Help { NONE, ALLIED_CARRIER, ENEMY_ISLAND };
    struct Case {
        const char* what;
        Help help;
        uint32_t onAmericanDeck;
        std::vector<std::string> onIsland;
    };
    // The cases also fix the order of the rescue. In the second one the island is British as well,
    // yet it receives nothing: a free allied deck is used before land.
    const Case cases[] = {
        {"the friendly island takes the stranded fighter", NONE, 0, {"1x6"}},
        {"an allied carrier takes it", ALLIED_CARRIER, 1, {}},
        {"an island held by the enemy takes none", ENEMY_ISLAND, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.removeBattlePlan(plan(ZONE));
        invade(ZONE, UnitType::BOMBER, 2);
        CombatUnit* carriers = place(UnitType::CARRIER, NationId::UNITED_KINGDOM, ZONE, 2);
        // A full load, two fighters to a carrier. After the losses 3 fighters are left for the 2
        // places on the remaining deck, so 1 has to find another home.
        carriers->addCargo(UnitType::FIGHTER, nation(NationId::UNITED_KINGDOM), 4);
        if (c.help == ALLIED_CARRIER)
            place(UnitType::CARRIER, NationId::UNITED_STATES, ZONE);
        territory(ISLAND)->setOwner(nation(c.help == ENEMY_ISLAND ? NationId::GERMANY : NationId::UNITED_KINGDOM));

        CombatSeaBattle& battle = start();
        faces.script({1, 1});
        ASSERT_TRUE(fireAttacker(battle).isAccepted());
        ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::CARRIER), 1).isAccepted());
        ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::FIGHTER), 1).isAccepted());
        // Chosen casualties still fire in this round: 2 carriers and 4 fighters roll 6 dice, and
        // the American carrier adds a seventh.
        faces.script(std::vector<uint32_t>(c.help == ALLIED_CARRIER ? 7 : 6, 6));
        ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
        ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
        // With bombers alone there is no phase 11 and no refuge to name, so end() can follow
        // directly.
        ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted()) << "bombers alone leave at once";
        ASSERT_TRUE(end(battle).isAccepted());

        // One carrier and nothing else: a stranded fighter must not stay behind in the zone as a
        // stack of its own.
        EXPECT_THAT(unitsIn(ZONE, NationId::UNITED_KINGDOM), ElementsAre("1x11"));
        EXPECT_EQ(fightersAboard(NationId::UNITED_KINGDOM), 2u);
        EXPECT_EQ(fightersAboard(NationId::UNITED_STATES), c.onAmericanDeck);
        EXPECT_EQ(unitsIn(ISLAND, NationId::UNITED_KINGDOM), c.onIsland);
        // Goes through each nation's units on the whole map and not just in the zone, because the
        // first case leaves a fighter on the island that would spoil the next one.
        for (auto* id : {&NationId::UNITED_KINGDOM, &NationId::UNITED_STATES, &NationId::GERMANY}) {
            std::unique_ptr<CombatForce> all(model.nationUnits(*id));
            while (all->hasNext())
                all->next()->clear();
        }
        model.removeEmptyUnits();
    }
}

TEST_F(SeaBattleTest, TheEmptyCarrierSinksFirst)
{
    invade(ZONE, UnitType::BOMBER, 1);
    place(UnitType::CARRIER, NationId::UNITED_KINGDOM, ZONE)->addCargo(UnitType::FIGHTER, nation(NationId::UNITED_KINGDOM), 2);
    // A second stack of the same type, with no cargo. The player merely picks a carrier as the
    // casualty; which of the two units on the map sinks is settled by the battle.
    place(UnitType::CARRIER, NationId::UNITED_KINGDOM, ZONE);
    CombatSeaBattle& battle = start();
    faces.script({1});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::CARRIER), 1).isAccepted());
    // Both carriers and both fighters roll, as the carrier chosen above isn't gone until the
    // casualties are removed.
    faces.script({6, 6, 6, 6}); // the carriers and the fighters
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(ZONE, NationId::UNITED_KINGDOM), ElementsAre("1x11"));
    // Both fighters are still aboard and the island stays empty, so the loss of the carrier
    // stranded nobody.
    EXPECT_EQ(fightersAboard(NationId::UNITED_KINGDOM), 2u);
    EXPECT_THAT(unitsIn(ISLAND, NationId::UNITED_KINGDOM), IsEmpty());
}

// Fighters that defend the zone on their own, beside a carrier's, die from their own stack once
// the deck's are gone.
TEST_F(SeaBattleTest, LoneDefendingFightersLeaveTheBoard)
{
    invade(ZONE, UnitType::BOMBER, 3);
    place(UnitType::CARRIER, NationId::UNITED_KINGDOM, ZONE)->addCargo(UnitType::FIGHTER, nation(NationId::UNITED_KINGDOM), 1);
    place(UnitType::FIGHTER, NationId::UNITED_KINGDOM, ZONE, 2);
    CombatSeaBattle& battle = start();
    faces.script({1, 1, 6});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    // Three fighters defend, one from the deck and two on their own. Of the two losses the first
    // empties the deck (1 - 1 = 0) and the second comes from the separate stack (2 - 1 = 1).
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::FIGHTER), 2).isAccepted());
    faces.script({6, 6, 6, 6});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    ASSERT_TRUE(end(battle).isAccepted());
    // The surviving fighter keeps to its own stack, although the deck now has room.
    EXPECT_EQ(fightersAboard(NationId::UNITED_KINGDOM), 0u);
    EXPECT_THAT(unitsIn(ZONE, NationId::UNITED_KINGDOM), UnorderedElementsAre("1x11", "1x6")) << "one of the three lives";
}

TEST_F(SeaBattleTest, ALostTransportTakesOnlyItsShareOfTheLanding)
{
    // The stack's cargo is shared: two infantry and one armour on two transports, so losing one
    // ship must split the load.
    loadedTransports(2, ISLAND, {{UnitType::INFANTRY, 2}, {UnitType::ARMOR, 1}});
    invade(ZONE, UnitType::BATTLESHIP, 1);
    // This defender keeps the landing waiting. The next test leaves the island empty and sees the
    // landing made as soon as the sea battle ends.
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, ISLAND); // the landing stays hostile
    place(UnitType::BATTLESHIP, NationId::UNITED_KINGDOM, ZONE);
    CombatSeaBattle& battle = start();
    faces.script({1}); // transports roll nothing; the battleship hits
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::BATTLESHIP), 1).isAccepted());
    // One die is enough, as the battleship is the whole defence and fires before it is removed.
    faces.script({1}); // the sinking battleship hits back
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(killAttacker(battle, attacker(battle.battle(), UnitType::TRANSPORT), 1).isAccepted());

    // The sunk transport carries what one transport holds: the two infantry; the armour stays aboard.
    BattleAttacker* sunk = battle.battle().attackerCasualtyList().next();
    BattleAttacker* afloat = attacker(battle.battle(), UnitType::TRANSPORT);
    // Lists a stack's cargo in the same form as landingParty, so the load at sea can be compared
    // with the landing's invaders.
    auto cargoOf = [](BattleAttacker* stack) {
        std::vector<std::string> cargo;
        for (auto entries = stack->cargoList(); entries.hasNext();) {
            BattleAttacker::Cargo* entry = entries.next();
            cargo.push_back(std::to_string(entry->count()) + "x" + std::to_string(entry->unitType().value()));
        }
        return cargo;
    };
    EXPECT_THAT(cargoOf(sunk), ElementsAre("2x1"));
    EXPECT_THAT(cargoOf(afloat), ElementsAre("1x2"));

    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    // The landing has lost the two infantry that went down and keeps the armour that is still
    // afloat, so both records agree again.
    EXPECT_THAT(landingParty(ISLAND), ElementsAre("1x2"));
    EXPECT_EQ(phaseOf(battle), 14u);
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(ZONE, NationId::GERMANY), ElementsAre("1x8", "1x10"));
    EXPECT_THAT(landingParty(ISLAND), ElementsAre("1x2")) << "the hostile island waits for its own battle";
}

TEST_F(SeaBattleTest, LandingMadeAtOnceWhenTheTargetIsNoLongerHostile)
{
    loadedTransports(1, ISLAND, {{UnitType::INFANTRY, 2}});
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::SUBMARINE, NationId::UNITED_KINGDOM, ZONE);
    CombatSeaBattle& battle = start();
    faces.script({1});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::SUBMARINE), 1).isAccepted());
    faces.script({6});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    ASSERT_TRUE(end(battle).isAccepted());
    // The plan is gone because the landing has been carried out: end() puts the infantry ashore
    // and the island changes hands, with no battle of its own.
    EXPECT_FALSE(model.hasBattlePlan(TerritoryId(ISLAND)));
    EXPECT_THAT(unitsIn(ISLAND, NationId::GERMANY), ElementsAre("2x1"));
    EXPECT_EQ(territory(ISLAND)->owner()->nationId(), NationId::GERMANY);
}

TEST_F(SeaBattleTest, AttackersWithdrawWithTheirCargoAndTheLandingIsCalledOff)
{
    loadedTransports(1, ISLAND, {{UnitType::INFANTRY, 1}});
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::BATTLESHIP, NationId::UNITED_KINGDOM, ZONE);
    CombatSeaBattle& battle = start();
    // One die serves for the whole attack, since the transport rolls nothing.
    faces.script({6});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    faces.script({6});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    // Ships need a destination, so the battle waits in phase 11 until one is accepted.
    EXPECT_EQ(phaseOf(battle), 11u);
    EXPECT_FALSE(removeWithdrawals(battle, germany, 10).isAccepted()) << "not where they came from";
    ASSERT_TRUE(removeWithdrawals(battle, germany, REFUGE).isAccepted());
    EXPECT_EQ(phaseOf(battle), 14u);
    // The landing is called off as soon as the ships are sent away, before end(), since the
    // infantry it counted on has left with them.
    EXPECT_FALSE(model.hasBattlePlan(TerritoryId(ISLAND)));
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(REFUGE, NationId::GERMANY), ElementsAre("1x8", "1x10"));
    EXPECT_THAT(unitsIn(ZONE, NationId::GERMANY), IsEmpty());
    std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(REFUGE)));
    // Adds up the cargo of every stack in the refuge. A total of 0 would mean that the infantry
    // was lost on the way, and 2 that it was carried twice.
    uint32_t carried = 0;
    while (units->hasNext())
        carried += units->next()->cargoCount();
    EXPECT_EQ(carried, 1u) << "the infantry went with its transport, once";
}

TEST_F(SeaBattleTest, EmptyZoneEndsAtOnce)
{
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::TRANSPORT, NationId::JAPAN, ZONE);
    // Discards what the setup showed, so the list below starts with the battle's own messages.
    views.take();
    CombatSeaBattle& battle = start();
    // The Japanese transport is no enemy, so there is nobody to fight and start() goes straight to
    // the last phase.
    EXPECT_EQ(phaseOf(battle), 14u);
    EXPECT_THAT(views.take(), ElementsAre("remove invader 1x8 of 1", "start sea 81 phase 14 round 1",
                                          "update sea 81 phase 14 round 1", "refresh"));
    // Still needed after a battle without a shot: the battleship was taken off the map at the
    // start and must be back in the zone afterwards.
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(ZONE, NationId::GERMANY), ElementsAre("1x8"));
    EXPECT_THAT(unitsIn(ZONE, NationId::JAPAN), ElementsAre("1x10"));
}

} // namespace
