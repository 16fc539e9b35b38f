/*
 * Checks the rules that depend on who holds what: teams, capitals, entry, hostility, straits,
 * landing, reach and placement, on the small board of the fixture. Most tests walk a table of
 * cases, set up a position in the model and compare the referee's answer with the expected one.
 * Where cases change the board, each starts a new game first, so nothing carries over, and looks
 * up its nations and territories only afterwards. Several rules come in two forms, one for a given
 * nation and one for the current nation, and the tests hold both to the same answer.
 */
#include "tests/server/rules/RulesFixture.h"

#include "foundation/ids/bad_id.h"

#include <typeinfo>

namespace {

using TerritoryRulesTest = RulesTest;

TEST_F(TerritoryRulesTest, Teams)
{
    struct Case {
        uint32_t first;
        uint32_t second;
        bool sameTeam;
    };
    // Nations 1 and 2 form one team and 4, 5 and 6 the other. Nation 3 and the ids 0 and 7 belong
    // to neither, so they are not even on the same team as themselves.
    const Case cases[] = {
        {1, 1, true}, {1, 2, true}, {2, 1, true}, {4, 6, true}, {5, 4, true}, {6, 6, true},
        {2, 5, false}, {1, 4, false}, {3, 3, false}, {3, 1, false}, {4, 3, false}, {0, 0, false},
        {7, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
        EXPECT_EQ(referee.sameTeam(NationId(c.first), NationId(c.second)), c.sameTeam);
    }
    Nation* neutral = nation(NationId::NEUTRAL);
    EXPECT_FALSE(referee.isAlly(neutral, neutral));
    // Not being an ally is enough to be an enemy, so the neutral nation counts as its own enemy.
    EXPECT_TRUE(referee.isEnemy(neutral, neutral));
    EXPECT_TRUE(referee.isAllyOfCurrent(nation(NationId::JAPAN)));
    EXPECT_TRUE(referee.isEnemyOfCurrent(nation(NationId::SOVIET_UNION)));
    EXPECT_TRUE(referee.isEnemyOfCurrent(neutral));
    EXPECT_TRUE(referee.isCurrentNation(nation(NationId::GERMANY)));
    EXPECT_FALSE(referee.isCurrentNation(NationId::JAPAN));
}

TEST_F(TerritoryRulesTest, CapitalsAndTheirLoss)
{
    EXPECT_EQ(referee.capital(NationId::UNITED_KINGDOM)->territoryId(), TerritoryId::T48);
    EXPECT_EQ(referee.capital(NationId::GERMANY)->territoryId(), TerritoryId::T49);
    // A plain EXPECT_THROW would not show which kind of id was refused, so the exception is caught
    // and its name checked. FAIL() is reached only if nothing was thrown.
    try {
        referee.capital(NationId::NEUTRAL);
        FAIL() << "the neutral nation has no capital";
    } catch (const bad_id& error) {
        EXPECT_STREQ(error.name(), "NationId");
    }

    Nation* britain = nation(NationId::UNITED_KINGDOM);
    EXPECT_FALSE(referee.hasLostCapital(britain));
    occupy(48, NationId::UNITED_STATES);  // an ally holds it: lost all the same
    EXPECT_TRUE(referee.hasLostCapital(britain));
    occupy(48, NationId::GERMANY);
    EXPECT_TRUE(referee.hasLostCapital(britain));
    // Losing the capital does not move it: the nation keeps 48 as its capital whoever owns the
    // territory, which is what lets hasLostCapital() compare the two.
    EXPECT_EQ(referee.capital(NationId::UNITED_KINGDOM)->territoryId(), TerritoryId::T48);
}

TEST_F(TerritoryRulesTest, TerritoryKinds)
{
    EXPECT_TRUE(referee.isLand(TerritoryType::LAND));
    EXPECT_FALSE(referee.isLand(TerritoryType::SEA));
    EXPECT_TRUE(referee.isSea(TerritoryType::SEA));
    // A type that is neither land nor sea must not pass as sea merely because it is not land.
    EXPECT_FALSE(referee.isSea(TerritoryType(3)));
    EXPECT_TRUE(referee.isNeutral(*territory(1)));
    // Neutrality follows the owner, not the kind of territory: a sea zone belongs to the neutral
    // nation, and land 1 stops being neutral below once it is occupied.
    EXPECT_TRUE(referee.isNeutral(*territory(7)));
    EXPECT_FALSE(referee.isNeutral(*territory(3)));
    occupy(1, NationId::GERMANY);
    EXPECT_FALSE(referee.isNeutral(*territory(1)));
}

TEST_F(TerritoryRulesTest, WhoMayEnter)
{
    struct Case {
        uint32_t territory;
        uint32_t type;
        bool mayEnter;
    };
    // Land 3 takes land units and aircraft, sea 7 takes ships and aircraft, and sea 5 refuses
    // both. Complexes (3 and 4) and the unknown type 12 may not enter even land, although
    // complexes can stand there.
    const Case cases[] = {
        {3, 1, true}, {3, 2, true}, {3, 5, true}, {3, 6, true}, {3, 7, true}, {3, 8, false},
        {3, 10, false}, {3, 3, false}, {3, 4, false}, {3, 12, false},
        {7, 8, true}, {7, 9, true}, {7, 10, true}, {7, 11, true}, {7, 6, true}, {7, 7, true},
        {7, 1, false}, {7, 5, false}, {7, 3, false},
        {5, 8, false}, {5, 6, false}, {5, 7, false}, {5, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("territory " + std::to_string(c.territory) + ", unit type " + std::to_string(c.type));
        EXPECT_EQ(referee.mayEnter(*territory(c.territory), UnitType(c.type)), c.mayEnter);
    }
}

// Germany asks. Each case places the stacks named in a territory owned by the owner given.
TEST_F(TerritoryRulesTest, HostileAndUndefended)
{
    struct Stack {
        uint32_t type;
        uint32_t nation;
    };
    struct Case {
        const char* what;
        uint32_t territory;
        uint32_t owner;
        std::vector<Stack> stacks;
        bool hostile;
        bool undefended;
    };
    // Hostile and undefended are not opposites. Own land with an enemy armour in it is neither,
    // and nor is a sea zone with only enemy fighters: they do not make it hostile, yet it is not
    // undefended. On enemy land only enemy combat units count, so a gun, a complex or our own
    // infantry leaves it undefended.
    const Case cases[] = {
        {"empty enemy land", 8, 4, {}, false, true},
        {"enemy land with an enemy infantry", 8, 4, {{1, 4}}, true, false},
        {"enemy land with an allied infantry of the enemy", 8, 4, {{1, 5}}, true, false},
        {"enemy land with only a gun and a complex", 8, 4, {{5, 4}, {3, 4}}, false, true},
        {"enemy land with a new complex only", 8, 4, {{4, 4}}, false, true},
        {"enemy land held by our own infantry", 8, 4, {{1, 1}, {1, 2}}, false, true},
        {"allied land with an enemy infantry", 3, 2, {{1, 4}}, false, false},
        {"own land with an enemy armour", 3, 1, {{2, 6}}, false, false},
        {"neutral land", 1, 3, {}, false, true},
        {"empty sea", 7, 3, {}, false, true},
        {"sea with an allied transport", 7, 3, {{10, 2}}, false, true},
        {"sea with an enemy transport", 7, 3, {{10, 4}}, true, false},
        {"sea with only enemy fighters", 7, 3, {{6, 5}}, false, false},
        {"sea with an enemy submarine and our battleship", 7, 3, {{8, 1}, {9, 6}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the stacks and owners of the previous case; without it an infantry placed in 8
        // would still defend the later cases there.
        model.newGame(TestSetup());
        Territory* site = territory(c.territory);
        // Sets the owner alone, so unlike occupy() the productions stay as they were.
        site->setOwner(nation(NationId(c.owner)));
        for (const Stack& stack : c.stacks)
            place(UnitType(stack.type), NationId(stack.nation), c.territory);
        Nation* germany = nation(NationId::GERMANY);
        EXPECT_EQ(referee.isHostile(*site, germany), c.hostile);
        // Relies on newGame() making nation 1 current again, as nothing in this loop sets the
        // current nation.
        EXPECT_EQ(referee.isHostileToCurrent(*site), c.hostile);
        EXPECT_EQ(referee.isUndefended(*site, germany), c.undefended);
        EXPECT_EQ(referee.isUndefendedForCurrent(*site), c.undefended);
    }
}

// Straits: 20-52 guarded by 86 (United States); 39-92 by 37 and 114 (United Kingdom).
TEST_F(TerritoryRulesTest, ClosedPassages)
{
    struct Case {
        const char* what;
        uint32_t from;
        uint32_t to;
        uint32_t mover;
        std::vector<std::pair<uint32_t, uint32_t>> owners;
        bool blocked;
    };
    // A strait is open only if the mover's side holds every guarding territory. With only 37 taken
    // by nation 1, 114 still belongs to nation 4 and 39 to 92 stays closed; when nation 2 takes
    // 114 as well, it opens. The same rule closes it to nation 4, which still holds 37, once 114
    // is lost.
    const Case cases[] = {
        {"52 to 20 while an enemy holds 86", 52, 20, 1, {}, true},
        {"20 to 52 while an enemy holds 86", 20, 52, 1, {}, true},
        {"20 to 52 for the holder of 86", 20, 52, 5, {}, false},
        {"52 to 20 for an ally of the holder", 52, 20, 4, {}, false},
        {"20 to 52 once the mover's ally took 86", 20, 52, 1, {{86, 2}}, false},
        {"39 to 92 for the holder of both", 39, 92, 4, {}, false},
        {"92 to 39 for an ally", 92, 39, 6, {}, false},
        {"39 to 92 while an enemy holds both", 39, 92, 1, {}, true},
        {"39 to 92 with only 37 taken", 39, 92, 1, {{37, 1}}, true},
        {"92 to 39 with only 114 taken", 92, 39, 1, {{114, 2}}, true},
        {"39 to 92 with both taken", 39, 92, 1, {{37, 1}, {114, 2}}, false},
        {"the holder blocked once 114 is lost", 39, 92, 4, {{114, 1}}, true},
        {"the neutral nation is nobody's ally", 20, 52, 3, {}, true},
        {"any other pair", 7, 5, 1, {}, false},
        {"20 to 39 is no strait", 20, 39, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.newGame(TestSetup());
        for (auto [id, owner] : c.owners)
            occupy(id, NationId(owner));
        // Comes after newGame(), which would otherwise put nation 1 back as the current nation.
        makeCurrent(NationId(c.mover));
        Territory& from = *territory(c.from);
        Territory& to = *territory(c.to);
        EXPECT_EQ(referee.isPassageBlocked(from, to, nation(NationId(c.mover))), c.blocked);
        // For nation 3 only the form with an explicit mover is checked.
        if (c.mover != 3) {
            EXPECT_EQ(referee.isPassageBlockedForCurrent(from, to), c.blocked);
        }
    }
}

TEST_F(TerritoryRulesTest, LandingTerritories)
{
    EXPECT_TRUE(referee.isLandingTerritory(*territory(3)));
    EXPECT_TRUE(referee.isLandingTerritory(*territory(62)));  // an ally's
    EXPECT_FALSE(referee.isLandingTerritory(*territory(8)));  // an enemy's
    EXPECT_FALSE(referee.isLandingTerritory(*territory(7)));  // sea
    EXPECT_FALSE(referee.isLandingTerritory(*territory(1)));  // neutral
    occupy(8, NationId::GERMANY);
    // occupy() does not set this flag itself. Territory 8 is now German land, so only the flag can
    // keep aircraft from landing there.
    territory(8)->setConquered(true);
    EXPECT_FALSE(referee.isLandingTerritory(*territory(8)));  // taken this turn
}

// From 114 along 37, 48, 8, 3, 49: the nearest German landing (3) is 4 borders away.
TEST_F(TerritoryRulesTest, ReachOfAircraftAndRockets)
{
    Territory& start = *territory(114);
    // Distance counts borders whoever holds the land between: 37, 48 and 8 are enemy territories,
    // but the path still runs through them. The limit is inclusive, so 4 succeeds where 3 fails.
    EXPECT_FALSE(referee.hasLandingWithin(start, 3));
    EXPECT_TRUE(referee.hasLandingWithin(start, 4));
    // 20 borders only 52, so the search has to end without a landing although the limit is not
    // used up.
    EXPECT_FALSE(referee.hasLandingWithin(*territory(20), 9));  // no path to land at all
    territory(3)->setConquered(true);
    // With 3 taken this turn the nearest landing becomes 49, one border further on.
    EXPECT_FALSE(referee.hasLandingWithin(start, 4));
    EXPECT_TRUE(referee.hasLandingWithin(start, 5));

    struct Case {
        uint32_t from;
        uint32_t to;
        bool inRange;
    };
    // Rockets reach 1 to 3 borders. From 114, territory 8 is 3 away and in range, 3 is 4 away and
    // out of range, and 114 itself does not count as a target. 20 and 39 are not connected at all.
    const Case cases[] = {
        {114, 37, true}, {114, 48, true}, {114, 8, true}, {114, 3, false}, {114, 114, false},
        {49, 48, true}, {49, 5, true}, {49, 37, false}, {20, 52, true}, {20, 39, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(referee.isWithinRocketRange(*territory(c.from), *territory(c.to)), c.inRange);
    }
    EXPECT_EQ(referee.neutralityCost(), 3u);
}

TEST_F(TerritoryRulesTest, PlacementLimits)
{
    struct Stack {
        uint32_t type;
        uint32_t origin;
        uint32_t nation;
    };
    struct Case {
        const char* what;
        uint32_t territory;
        std::vector<Stack> stacks;
        uint32_t limit;
    };
    // A complex of type 3 still held by its nation of origin gives 999. A captured one, or a new
    // one of type 4, gives the territory's value but at least 1, so land 30 with value 0 still
    // allows one unit. In the last case the new complex was placed first, so its 10 wins over the
    // 999 of the second.
    const Case cases[] = {
        {"no complex", 49, {{1, 1, 1}, {5, 1, 1}}, 0},
        {"an original complex", 49, {{1, 1, 1}, {3, 1, 1}}, 999},
        {"a captured complex takes the value", 8, {{3, 4, 1}}, 2},
        {"a captured complex in a territory of value 0", 30, {{3, 2, 4}}, 1},
        {"a new complex takes the value", 49, {{4, 1, 1}}, 10},
        {"a new complex in a territory of value 0", 30, {{4, 2, 2}}, 1},
        {"the first complex decides", 49, {{4, 1, 1}, {3, 1, 1}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.newGame(TestSetup());
        // place() fixes the origin and setNation() then changes the holder, which is how a
        // captured complex is made. The territory keeps its owner: 8 still belongs to nation 4 in
        // the third case, so capture is judged by the stack.
        for (const Stack& stack : c.stacks)
            place(UnitType(stack.type), NationId(stack.origin), c.territory)->setNation(nation(NationId(stack.nation)));
        EXPECT_EQ(referee.placementLimit(*territory(c.territory)), c.limit);
    }
}

TEST_F(TerritoryRulesTest, StacksAndPlansOfATerritory)
{
    Territory& land = *territory(3);
    EXPECT_FALSE(referee.hasIndustrialComplex(land));
    EXPECT_FALSE(referee.hasAntiaircraftGun(land));
    CombatUnit* infantry = place(UnitType::INFANTRY, NationId::GERMANY, 3);
    // A newly bought complex counts as an industrial complex here, though its type differs from
    // the standing one.
    place(UnitType::NEW_COMPLEX, NationId::GERMANY, 3);
    EXPECT_TRUE(referee.hasIndustrialComplex(land));
    EXPECT_FALSE(referee.hasAntiaircraftGun(land));
    EXPECT_TRUE(referee.hasUnitOfType(land, UnitType::INFANTRY));
    EXPECT_FALSE(referee.hasUnitOfType(land, UnitType::ARMOR));
    place(UnitType::AA_GUN, NationId::GERMANY, 3);
    EXPECT_TRUE(referee.hasAntiaircraftGun(land));

    // A placed stack has no moves until they are set, and the same holds for cargo added to a
    // transport below.
    EXPECT_FALSE(referee.unitCanMove(*infantry));
    infantry->setMovesLeft(1);
    EXPECT_TRUE(referee.unitCanMove(*infantry));
    CombatUnit* transport = place(UnitType::TRANSPORT, NationId::GERMANY, 7);
    CombatUnitCargo* cargo = transport->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 2);
    EXPECT_FALSE(referee.cargoCanMove(*cargo));
    cargo->setMovesLeft(2);
    EXPECT_TRUE(referee.cargoCanMove(*cargo));

    EXPECT_FALSE(referee.isAttacked(land));
    land.setAttacked(true);
    EXPECT_TRUE(referee.isAttacked(land));

    EXPECT_EQ(referee.countBattlePlans(), 0u);
    EXPECT_FALSE(referee.hasBattlePlan(*territory(8)));
    // Asking the model for a plan creates it, while hasBattlePlan() only looks: the questions
    // about 8 and 3 add nothing, so the count ends at 2.
    model.battlePlan(territory(8));
    model.battlePlan(territory(7));
    EXPECT_TRUE(referee.hasBattlePlan(*territory(8)));
    EXPECT_FALSE(referee.hasBattlePlan(land));
    EXPECT_EQ(referee.countBattlePlans(), 2u);
}

TEST_F(TerritoryRulesTest, CurrentActionComesFromTheOwnedSequence)
{
    // Has to run before start(): with no action begun, the call throws instead of returning a
    // default.
    EXPECT_THROW(referee.currentAction(), std::bad_cast);
    referee.start(ActionId::PURCHASE);
    EXPECT_EQ(referee.currentAction(), ActionId::PURCHASE);
}

} // namespace
