#include "server/battle/CombatSeaBattle.h"
#include "server/model/InvaderUnit.h"
#include "tests/server/battle/BattleFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr uint32_t ZONE = 81;    // next to the British capital 48 and neutral 59
constexpr uint32_t REFUGE = 9;   // a zone next to it
constexpr uint32_t ISLAND = 48;

class SeaBattleTest : public BattleTest {
protected:
    SeaBattleTest() { plan(ZONE)->addRefuge(territory(REFUGE)); }

    CombatSeaBattle& start()
    {
        m_battle = std::make_unique<CombatSeaBattle>(referee, model, views, *plan(ZONE));
        EXPECT_TRUE(begin(*m_battle).isAccepted());
        return *m_battle;
    }

    // A loaded German transport stack bound for a landing in the territory, with the landing's plan.
    InvaderUnit* loadedTransports(uint32_t count, uint32_t landing,
                                  std::vector<std::pair<UnitType, uint32_t>> cargo)
    {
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
        std::vector<std::string> party;
        if (!model.hasBattlePlan(TerritoryId(landing)))
            return party;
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
    faces.script({6, 6, 6}); // battleship, carrier, fighter
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 12u) << "the attacking submarine may withdraw";
    EXPECT_FALSE(endWithdraw(battle, britain).isAccepted());
    ASSERT_TRUE(endWithdraw(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 2u);
    EXPECT_EQ(battle.battle().round(), 2u);
}

// Each defending player gives only its own ships for the first strike; an ally played by
// another player must not keep the battle from going on.
TEST_F(SeaBattleTest, EachDefendingPlayerGivesTheShipsItHasToTheFirstStrike)
{
    invade(ZONE, UnitType::SUBMARINE, 2);
    place(UnitType::TRANSPORT, NationId::UNITED_KINGDOM, ZONE);
    place(UnitType::TRANSPORT, NationId::UNITED_STATES, ZONE);
    CombatSeaBattle& battle = start();
    faces.script({2, 2});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    ASSERT_EQ(phaseOf(battle), 4u);
    EXPECT_EQ(removeCasualties(battle, britain).reason(), ReasonId::TOO_FEW_CASUALTIES);
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::TRANSPORT), 1).isAccepted());
    EXPECT_EQ(removeCasualties(battle, america).reason(), ReasonId::TOO_FEW_CASUALTIES)
        << "the American transport is still there to give";
    ASSERT_TRUE(removeCasualties(battle, britain).isAccepted());
    EXPECT_EQ(phaseOf(battle), 9u) << "only submarines attack: the defender fires next";
}

TEST_F(SeaBattleTest, OnlyEnemiesOfTheAttackerDefend)
{
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::TRANSPORT, NationId::UNITED_KINGDOM, ZONE);
    place(UnitType::SUBMARINE, NationId::JAPAN, ZONE);
    CombatSeaBattle& battle = start();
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
    EXPECT_EQ(battle.battle().shipHits(), 2u);
    EXPECT_EQ(battle.battle().attackerCasualties(), 0u);

    BattleAttacker* fighters = attacker(battle.battle(), UnitType::FIGHTER);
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
    ASSERT_TRUE(withdrawUnit(battle, britain, submarine, 1).isAccepted());
    EXPECT_TRUE(state(battle, britain).flag());
    EXPECT_FALSE(endWithdraw(battle, britain).isAccepted()) << "a stack is withdrawn";
    EXPECT_FALSE(removeWithdrawals(battle, britain, 48).isAccepted()) << "land";
    EXPECT_FALSE(removeWithdrawals(battle, britain, 7).isAccepted()) << "not next to the zone";
    ASSERT_TRUE(removeWithdrawals(battle, britain, REFUGE).isAccepted());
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
        carriers->addCargo(UnitType::FIGHTER, nation(NationId::UNITED_KINGDOM), 4);
        if (c.help == ALLIED_CARRIER)
            place(UnitType::CARRIER, NationId::UNITED_STATES, ZONE);
        territory(ISLAND)->setOwner(nation(c.help == ENEMY_ISLAND ? NationId::GERMANY : NationId::UNITED_KINGDOM));

        CombatSeaBattle& battle = start();
        faces.script({1, 1});
        ASSERT_TRUE(fireAttacker(battle).isAccepted());
        ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::CARRIER), 1).isAccepted());
        ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::FIGHTER), 1).isAccepted());
        faces.script(std::vector<uint32_t>(c.help == ALLIED_CARRIER ? 7 : 6, 6));
        ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
        ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
        ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted()) << "bombers alone leave at once";
        ASSERT_TRUE(end(battle).isAccepted());

        EXPECT_THAT(unitsIn(ZONE, NationId::UNITED_KINGDOM), ElementsAre("1x11"));
        EXPECT_EQ(fightersAboard(NationId::UNITED_KINGDOM), 2u);
        EXPECT_EQ(fightersAboard(NationId::UNITED_STATES), c.onAmericanDeck);
        EXPECT_EQ(unitsIn(ISLAND, NationId::UNITED_KINGDOM), c.onIsland);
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
    place(UnitType::CARRIER, NationId::UNITED_KINGDOM, ZONE);
    CombatSeaBattle& battle = start();
    faces.script({1});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::CARRIER), 1).isAccepted());
    faces.script({6, 6, 6, 6}); // the carriers and the fighters
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(ZONE, NationId::UNITED_KINGDOM), ElementsAre("1x11"));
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
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::FIGHTER), 2).isAccepted());
    faces.script({6, 6, 6, 6});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_EQ(fightersAboard(NationId::UNITED_KINGDOM), 0u);
    EXPECT_THAT(unitsIn(ZONE, NationId::UNITED_KINGDOM), UnorderedElementsAre("1x11", "1x6")) << "one of the three lives";
}

TEST_F(SeaBattleTest, ALostTransportTakesOnlyItsShareOfTheLanding)
{
    loadedTransports(2, ISLAND, {{UnitType::INFANTRY, 2}, {UnitType::ARMOR, 1}});
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, ISLAND); // the landing stays hostile
    place(UnitType::BATTLESHIP, NationId::UNITED_KINGDOM, ZONE);
    CombatSeaBattle& battle = start();
    faces.script({1}); // transports roll nothing; the battleship hits
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    ASSERT_TRUE(killDefender(battle, britain, defender(battle.battle(), UnitType::BATTLESHIP), 1).isAccepted());
    faces.script({1}); // the sinking battleship hits back
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(killAttacker(battle, attacker(battle.battle(), UnitType::TRANSPORT), 1).isAccepted());

    // The sunk transport carries what one transport holds: the two infantry; the armour stays aboard.
    BattleAttacker* sunk = battle.battle().attackerCasualtyList().next();
    BattleAttacker* afloat = attacker(battle.battle(), UnitType::TRANSPORT);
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
    faces.script({6});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    faces.script({6});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    ASSERT_TRUE(beginWithdraw(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 11u);
    EXPECT_FALSE(removeWithdrawals(battle, germany, 10).isAccepted()) << "not where they came from";
    ASSERT_TRUE(removeWithdrawals(battle, germany, REFUGE).isAccepted());
    EXPECT_EQ(phaseOf(battle), 14u);
    EXPECT_FALSE(model.hasBattlePlan(TerritoryId(ISLAND)));
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(REFUGE, NationId::GERMANY), ElementsAre("1x8", "1x10"));
    EXPECT_THAT(unitsIn(ZONE, NationId::GERMANY), IsEmpty());
    std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(REFUGE)));
    uint32_t carried = 0;
    while (units->hasNext())
        carried += units->next()->cargoCount();
    EXPECT_EQ(carried, 1u) << "the infantry went with its transport, once";
}

TEST_F(SeaBattleTest, EmptyZoneEndsAtOnce)
{
    invade(ZONE, UnitType::BATTLESHIP, 1);
    place(UnitType::TRANSPORT, NationId::JAPAN, ZONE);
    views.take();
    CombatSeaBattle& battle = start();
    EXPECT_EQ(phaseOf(battle), 14u);
    EXPECT_THAT(views.take(), ElementsAre("remove invader 1x8 of 1", "start sea 81 phase 14 round 1",
                                          "update sea 81 phase 14 round 1", "refresh"));
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(ZONE, NationId::GERMANY), ElementsAre("1x8"));
    EXPECT_THAT(unitsIn(ZONE, NationId::JAPAN), ElementsAre("1x10"));
}

} // namespace
