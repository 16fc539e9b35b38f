/*
 * Feeds small XML bodies to the move and combat request views through readBody and compares what
 * the getters return with the numbers written in the text. Element names such as uint32 and UnitId
 * repeat within one body, so position tells those fields apart, and neighbouring sample numbers
 * mostly differ so that a swap shows. Several tests run a table of tails appended to one shared
 * run of fields, which is how a trailing cargo list is tried absent, empty and filled. The helpers
 * at the top build shared fragments and unpack cargo and paths for comparison.
 */
#include "ViewTestSupport.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"

#include <gtest/gtest.h>
#include <vector>

using namespace client;

namespace {

// The children stand in the order type, nation, size, so this unit must come out as 1, 4, 2. Each
// number differs from the one at the same place in ARMOUR, so a check cannot pass on the wrong
// unit.
const std::string INFANTRY = "<Unit><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32></Unit>";
const std::string ARMOUR = "<Unit><UnitType>2</UnitType><NationId>5</NationId><uint32>1</uint32></Unit>";

// Works on the cargo items of the different move views, as it needs no more than getUnitType,
// getNationId and getSize. The numbers are given in the order of the XML children, so INFANTRY is
// expected as 1, 4, 2 and ARMOUR as 2, 5, 1.
template <class Cargo>
void expectCargo(const Cargo& cargo, uint32_t type, uint32_t nation, uint32_t size)
{
    // EXPECT rather than ASSERT lets all three values be reported when a unit is misread, which
    // shows whether one field or the whole item is off.
    EXPECT_EQ(cargo.getUnitType().value(), type);
    EXPECT_EQ(cargo.getNationId().value(), nation);
    EXPECT_EQ(cargo.getSize(), size);
}

// Collects the path by index in the order the view holds it. Comparing the resulting vector checks
// length and order at once, and a path of the wrong length fails as a plain mismatch instead of an
// index past the end. A length of zero gives an empty vector.
template <class Move>
std::vector<uint32_t> pathOf(const Move& move)
{
    std::vector<uint32_t> path;
    for (size_t index = 0; index < move.getPathLength(); ++index)
        path.push_back(move.getPath(index).value());
    return path;
}

// The fields of an UpdateCombatMoveRequest up to its laded-onto unit, which comes last.
std::string combatMoveFields(const std::string& unladeTerritory, const std::string& ladedOnto)
{
    // The two arguments are spliced in as text, so a caller can try values such as 999 or 0. The
    // other numbers are fixed: 900 is the move itself and 901 its target move, 600 is the unit and
    // 700 the target unit, 55 is the target territory. The path list is left out, so callers must
    // append it, followed by any cargo lists.
    return "<UnitMoveId>900</UnitMoveId><uint32>2</uint32><uint32>3</uint32><uint32>1</uint32><uint32>4</uint32>"
           "<boolean>1</boolean><TerritoryId>" + unladeTerritory + "</TerritoryId><CombatMoveTarget>1</CombatMoveTarget>"
           "<TerritoryId>55</TerritoryId><UnitId>700</UnitId><UnitMoveId>901</UnitMoveId><uint32>5</uint32>"
           "<UnitId>600</UnitId><UnitType>8</UnitType><NationId>4</NationId><uint32>6</uint32>"
           "<UnitId>" + ladedOnto + "</UnitId>";
}

} // namespace

TEST(CombatMoveViewsTest, PhaseFrameAndRemovalReadTheirValues)
{
    // Both children are named uint32, so only their order separates them: 40 is the treasury and 3
    // the neutral cost.
    const auto start = readBody<StartCombatMovementRequest>(126, "<uint32>40</uint32><uint32>3</uint32>");
    EXPECT_EQ(start.getTreasury(), 40u);
    EXPECT_EQ(start.getNeutralCost(), 3u);
    // The update carries the neutral cost alone, so here the first uint32 is the cost and not the
    // treasury.
    EXPECT_EQ(readBody<UpdateCombatMovementRequest>(127, "<uint32>6</uint32>").getNeutralCost(), 6u);
    EXPECT_EQ(readBody<RemoveUnitMoveRequest>(39, "<UnitMoveId>912</UnitMoveId>").getUnitMoveId().value(), 912u);
}

// The cargo list is the last part of this body and may be missing. The same fields are therefore
// read with three different tails, and the fields before the list must come out alike each time.
TEST(CombatMoveViewsTest, AddReadsTheMoveItsPathAndItsCargoListAbsentEmptyOrPresent)
{
    // The three numbers after the first id are size 2, minimum 1 and maximum 3. The second
    // UnitMoveId, 899, belongs to the target and is followed by the target's step, 1. The number
    // after the nation is the moves allowed, and the path must close the run because the tail
    // starts with the cargo list.
    const std::string move = "<UnitMoveId>900</UnitMoveId><uint32>2</uint32><uint32>1</uint32><uint32>3</uint32>"
                             "<CombatMoveTarget>3</CombatMoveTarget><UnitMoveId>899</UnitMoveId><uint32>1</uint32>"
                             "<UnitId>600</UnitId><UnitType>8</UnitType><NationId>4</NationId><uint32>2</uint32>"
                             "<boolean>1</boolean><PathList><TerritoryId>61</TerritoryId><TerritoryId>62</TerritoryId></PathList>";
    // A missing list and an empty one both give a count of zero, so a caller cannot tell them
    // apart by the count.
    const struct {
        const char* what;
        std::string tail;
        size_t cargo;
    } cases[] = {
        {"absent", "", 0},
        {"empty", "<CargoList/>", 0},
        {"present", "<CargoList>" + INFANTRY + ARMOUR + "</CargoList>", 2},
    };
    for (const auto& c : cases) {
        // The trace names the row in a failure message, since the same assertions run for each
        // row.
        SCOPED_TRACE(c.what);
        const auto view = readBody<AddCombatMoveRequest>(118, move + c.tail);
        EXPECT_EQ(view.getUnitMoveId().value(), 900u);
        EXPECT_EQ(view.getSize(), 2u);
        EXPECT_EQ(view.getMinSize(), 1u);
        EXPECT_EQ(view.getMaxSize(), 3u);
        EXPECT_EQ(view.getCombatMoveTarget().value(), 3u);
        EXPECT_EQ(view.getTargetUnitMoveId().value(), 899u);
        EXPECT_EQ(view.getTargetStep(), 1u);
        EXPECT_EQ(view.getUnitId().value(), 600u);
        EXPECT_EQ(view.getUnitType().value(), 8u);
        EXPECT_EQ(view.getNationId().value(), 4u);
        EXPECT_EQ(view.getMovesAllowed(), 2u);
        EXPECT_TRUE(view.isClosed());
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro arguments at the comma inside the braces.
        EXPECT_EQ(pathOf(view), (std::vector<uint32_t>{61, 62}));
        // A wrong count ends the test here, before the indexed reads below could go past the end
        // of the list.
        ASSERT_EQ(view.getCargoUnitCount(), c.cargo);
        if (c.cargo) {
            expectCargo(view.getCargoUnit(0), 1, 4, 2);
            expectCargo(view.getCargoUnit(1), 2, 5, 1);
        }
    }
}

// Two optional lists follow the path, laded before unladed. Each is tried without the other,
// because a missing laded list must not swallow the unladed one that then stands in its place.
TEST(CombatMoveViewsTest, UpdateReadsEitherCargoListWithoutTheOther)
{
    const std::string move = combatMoveFields("63", "650") + "<PathList><TerritoryId>61</TerritoryId></PathList>";
    // The two counts are expected separately. In the last row the laded list holds one unit and
    // the unladed list two, so mixing up the lists would change both counts.
    const struct {
        const char* what;
        std::string tail;
        size_t laded;
        size_t unladed;
    } cases[] = {
        {"neither", "", 0, 0},
        {"both empty", "<LadedCargoList/><UnladedCargoList/>", 0, 0},
        {"laded only", "<LadedCargoList>" + INFANTRY + "</LadedCargoList>", 1, 0},
        {"unladed only", "<UnladedCargoList>" + ARMOUR + "</UnladedCargoList>", 0, 1},
        {"both", "<LadedCargoList>" + INFANTRY + "</LadedCargoList><UnladedCargoList>" + ARMOUR + INFANTRY +
                     "</UnladedCargoList>", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = readBody<UpdateCombatMoveRequest>(125, move + c.tail);
        EXPECT_EQ(view.getUnitMoveId().value(), 900u);
        EXPECT_EQ(view.getSteps(), 2u);
        EXPECT_EQ(view.getSize(), 3u);
        EXPECT_EQ(view.getMinSize(), 1u);
        EXPECT_EQ(view.getMaxSize(), 4u);
        EXPECT_TRUE(view.isClosed());
        // The first TerritoryId of the body is the unlade territory, 63, and the second is the
        // target territory, 55. Reading them in the other order would swap these two results.
        EXPECT_EQ(view.getUnladeTerritoryId().value(), 63u);
        EXPECT_EQ(view.getCombatMoveTarget().value(), 1u);
        EXPECT_EQ(view.getTargetTerritoryId().value(), 55u);
        EXPECT_EQ(view.getTargetUnitId().value(), 700u);
        EXPECT_EQ(view.getTargetUnitMoveId().value(), 901u);
        EXPECT_EQ(view.getTargetStep(), 5u);
        EXPECT_EQ(view.getUnitId().value(), 600u);
        EXPECT_EQ(view.getUnitType().value(), 8u);
        EXPECT_EQ(view.getNationId().value(), 4u);
        EXPECT_EQ(view.getMovesAllowed(), 6u);
        EXPECT_EQ(view.getLadedOnto().value(), 650u);
        EXPECT_EQ(pathOf(view), std::vector<uint32_t>{61});
        // Both counts are asserted before either list is indexed, so a list that was not filled
        // stops the test instead of being read out of range.
        ASSERT_EQ(view.getLadedCargoUnitCount(), c.laded);
        ASSERT_EQ(view.getUnladedCargoUnitCount(), c.unladed);
        if (c.laded) {
            expectCargo(view.getLadedCargoUnit(0), 1, 4, 2);
        }
        // ARMOUR comes first in both rows that have unladed units, so item 0 must be 2, 5, 1 in
        // either case.
        if (c.unladed) {
            expectCargo(view.getUnladedCargoUnit(0), 2, 5, 1);
        }
    }
}

// 999 stands for no unlade territory and 1 for no laded-onto unit; a record that was never read
// has neither, rather than reporting both as set.
TEST(CombatMoveViewsTest, UnladeTerritoryAndLadedOntoAreSetUnlessTheyAreTheirNoneValues)
{
    // An empty body is accepted here and leaves the defaults in place. Those defaults must be the
    // none values 999 and 1, because a default of 0 would count as set, as the second row of the
    // table below shows.
    const auto unread = readBody<UpdateCombatMoveRequest>(125, "");
    EXPECT_FALSE(unread.hasUnladeTerritory());
    EXPECT_FALSE(unread.isLaded());
    EXPECT_EQ(unread.getUnladeTerritoryId().value(), 999u);
    EXPECT_EQ(unread.getLadedOnto().value(), 1u);

    // The rows show that zero is an ordinary id for both fields, so a test against zero would be
    // wrong. The last row pairs 999 with 650 to show that the two answers do not depend on each
    // other.
    const struct {
        const char* unladeTerritory;
        const char* ladedOnto;
        bool hasUnladeTerritory;
        bool laded;
    } cases[] = {
        {"999", "1", false, false},
        {"0", "0", true, true},
        {"63", "650", true, true},
        {"999", "650", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unladeTerritory) + " " + c.ladedOnto);
        const auto view = readBody<UpdateCombatMoveRequest>(
            125, combatMoveFields(c.unladeTerritory, c.ladedOnto) + "<PathList><TerritoryId>61</TerritoryId></PathList>");
        EXPECT_EQ(view.hasUnladeTerritory(), c.hasUnladeTerritory);
        EXPECT_EQ(view.isLaded(), c.laded);
    }
}

// This body orders its fields differently from the combat move: the unit, its type, its nation and
// the moves allowed come before the sizes. Code that reads one kind of move cannot be reused for
// the other unchanged.
TEST(NonCombatMoveViewsTest, AddReadsTheMoveWithItsTransportFlagAndCargo)
{
    // The two booleans are closed and then transport. They hold opposite values, 0 and 1, so
    // reading them in the wrong order fails both flag checks.
    const std::string move = "<UnitMoveId>910</UnitMoveId><UnitId>610</UnitId><UnitType>8</UnitType><NationId>5</NationId>"
                             "<uint32>2</uint32><uint32>3</uint32><uint32>1</uint32><uint32>4</uint32>"
                             "<NonCombatMoveTarget>2</NonCombatMoveTarget><UnitMoveId>909</UnitMoveId><uint32>1</uint32>"
                             "<boolean>0</boolean><boolean>1</boolean>"
                             "<PathList><TerritoryId>70</TerritoryId><TerritoryId>71</TerritoryId></PathList>";
    const struct {
        const char* what;
        std::string tail;
        size_t cargo;
    } cases[] = {
        {"absent", "", 0},
        {"empty", "<CargoList/>", 0},
        {"present", "<CargoList>" + INFANTRY + ARMOUR + "</CargoList>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = readBody<AddNonCombatMoveRequest>(117, move + c.tail);
        EXPECT_EQ(view.getUnitMoveId().value(), 910u);
        EXPECT_EQ(view.getUnitId().value(), 610u);
        EXPECT_EQ(view.getUnitType().value(), 8u);
        EXPECT_EQ(view.getNationId().value(), 5u);
        EXPECT_EQ(view.getMovesAllowed(), 2u);
        EXPECT_EQ(view.getSize(), 3u);
        EXPECT_EQ(view.getMinSize(), 1u);
        EXPECT_EQ(view.getMaxSize(), 4u);
        EXPECT_EQ(view.getNonCombatMoveTarget().value(), 2u);
        EXPECT_EQ(view.getTargetUnitMoveId().value(), 909u);
        EXPECT_EQ(view.getTargetStep(), 1u);
        EXPECT_FALSE(view.isClosed());
        EXPECT_TRUE(view.isTransport());
        EXPECT_EQ(pathOf(view), (std::vector<uint32_t>{70, 71}));
        // As in the combat test, the count guards the indexed reads, and an absent list counts as
        // zero just like an empty one.
        ASSERT_EQ(view.getCargoUnitCount(), c.cargo);
        if (c.cargo) {
            expectCargo(view.getCargoUnit(0), 1, 4, 2);
            expectCargo(view.getCargoUnit(1), 2, 5, 1);
        }
    }

    // A record with no fields must report both flags as false, which rests on its defaults since
    // nothing was read into them.
    const auto unread = readBody<AddNonCombatMoveRequest>(117, "");
    EXPECT_FALSE(unread.isClosed());
    EXPECT_FALSE(unread.isTransport());
}

// The flags alone say whether the unlade territory and the laded-onto unit are set.
TEST(NonCombatMoveViewsTest, UpdateTakesItsPresenceFlagsAsSent)
{
    // Builds a full body in which each optional id has a boolean directly before it. Flags and ids
    // are separate arguments, so a test can send a flag that disagrees with its id. The cargo
    // argument replaces the whole list, and an empty string leaves the list out.
    const auto body = [](const char* unladeFlag, const char* unlade, const char* ladedFlag, const char* ladedOnto,
                         const std::string& cargo = "<CargoList>" + INFANTRY + "</CargoList>") {
        // The first literal is made a std::string because a literal and a const char* cannot be
        // joined with a plus sign.
        return std::string("<UnitMoveId>910</UnitMoveId><UnitId>610</UnitId><uint32>2</uint32><UnitType>1</UnitType>"
                           "<NationId>5</NationId><uint32>3</uint32><uint32>1</uint32><uint32>4</uint32>"
                           "<NonCombatMoveTarget>3</NonCombatMoveTarget><TerritoryId>71</TerritoryId><UnitId>720</UnitId>"
                           "<UnitMoveId>911</UnitMoveId><uint32>5</uint32><boolean>") +
               unladeFlag + "</boolean><TerritoryId>" + unlade + "</TerritoryId><boolean>" + ladedFlag +
               "</boolean><UnitId>" + ladedOnto + "</UnitId><uint32>1</uint32><boolean>1</boolean>"
               "<PathList><TerritoryId>70</TerritoryId><TerritoryId>71</TerritoryId></PathList>" +
               cargo;
    };
    const auto view = readBody<UpdateNonCombatMoveRequest>(116, body("1", "72", "1", "730"));
    EXPECT_EQ(view.getUnitMoveId().value(), 910u);
    EXPECT_EQ(view.getUnitId().value(), 610u);
    EXPECT_EQ(view.getMovesAllowed(), 2u);
    EXPECT_EQ(view.getUnitType().value(), 1u);
    EXPECT_EQ(view.getNationId().value(), 5u);
    EXPECT_EQ(view.getSize(), 3u);
    EXPECT_EQ(view.getMinSize(), 1u);
    EXPECT_EQ(view.getMaxSize(), 4u);
    EXPECT_EQ(view.getNonCombatMoveTarget().value(), 3u);
    // This territory has its own element ahead of the path, whose last entry is also 71.
    EXPECT_EQ(view.getLastTerritoryId().value(), 71u);
    EXPECT_EQ(view.getTargetUnitId().value(), 720u);
    EXPECT_EQ(view.getTargetUnitMoveId().value(), 911u);
    EXPECT_EQ(view.getTargetStep(), 5u);
    EXPECT_EQ(view.getUnladeTerritoryId().value(), 72u);
    EXPECT_EQ(view.getLadedOnto().value(), 730u);
    EXPECT_EQ(view.getSteps(), 1u);
    EXPECT_TRUE(view.isClosed());
    EXPECT_EQ(pathOf(view), (std::vector<uint32_t>{70, 71}));
    ASSERT_EQ(view.getCargoUnitCount(), 1u);
    expectCargo(view.getCargoUnit(0), 1, 4, 2);

    // The first row sends flag 0 with the ids 72 and 730 and must report nothing set, while the
    // second sends flag 1 with id 0 and must report both set. UpdateCombatMoveRequest differs in
    // this, as it judges by none values. The third row sets one flag without the other.
    const struct {
        const char* unladeFlag;
        const char* unlade;
        const char* ladedFlag;
        const char* ladedOnto;
        bool hasUnladeTerritory;
        bool laded;
    } cases[] = {
        {"0", "72", "0", "730", false, false},
        {"1", "0", "1", "0", true, true},
        {"1", "72", "0", "0", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unladeFlag) + c.unlade + " " + c.ladedFlag + c.ladedOnto);
        const auto flagged = readBody<UpdateNonCombatMoveRequest>(116, body(c.unladeFlag, c.unlade, c.ladedFlag, c.ladedOnto));
        EXPECT_EQ(flagged.hasUnladeTerritory(), c.hasUnladeTerritory);
        EXPECT_EQ(flagged.isLaded(), c.laded);
    }

    // The cargo list may be empty, as here, or missing altogether, as on the next line, where the
    // path ends the body.
    EXPECT_EQ(readBody<UpdateNonCombatMoveRequest>(116, body("0", "0", "0", "0", "<CargoList/>")).getCargoUnitCount(), 0u);
    EXPECT_EQ(readBody<UpdateNonCombatMoveRequest>(116, body("0", "0", "0", "0", "")).getCargoUnitCount(), 0u);

    const auto unread = readBody<UpdateNonCombatMoveRequest>(116, "");
    EXPECT_FALSE(unread.hasUnladeTerritory());
    EXPECT_FALSE(unread.isLaded());
}

// The rocket attack is optional and comes after the required list of battle sites. The three
// bodies try it with damage, with zero damage and not at all.
TEST(CombatPhaseViewsTest, StartReadsKillsSitesAndARocketAttackWhenThere)
{
    const std::string kills = "<uint32>2</uint32><uint32>1</uint32>";
    // Territory 40 appears twice and 12 stands between the two, so the expected count of 3 and the
    // order 40, 12, 40 show that sites are neither sorted nor merged.
    const std::string sites = "<BattleSites><TerritoryId>40</TerritoryId><TerritoryId>12</TerritoryId>"
                              "<TerritoryId>40</TerritoryId></BattleSites>";
    const auto view = readBody<StartCombatRequest>(144, kills + sites + "<RocketAttack><NationId>4</NationId><uint32>6</uint32></RocketAttack>");
    EXPECT_EQ(view.getFighterKills(), 2u);
    EXPECT_EQ(view.getBomberKills(), 1u);
    ASSERT_EQ(view.getBattleSiteCount(), 3u);
    EXPECT_EQ(view.getBattleSite(0).value(), 40u);
    EXPECT_EQ(view.getBattleSite(1).value(), 12u);
    EXPECT_EQ(view.getBattleSite(2).value(), 40u);
    EXPECT_TRUE(view.hasRocketAttack());
    EXPECT_EQ(view.getRocketNationId().value(), 4u);
    EXPECT_EQ(view.getRocketDamage(), 6u);

    // Zero damage must still count as an attack, so its presence cannot be worked out from the
    // damage.
    const auto noDamage = readBody<StartCombatRequest>(144, kills + sites + "<RocketAttack><NationId>4</NationId><uint32>0</uint32></RocketAttack>");
    EXPECT_TRUE(noDamage.hasRocketAttack());

    // An element of another name in the place of the rocket attack is passed over and leaves no
    // attack, with nation and damage at 0.
    const auto noRocket = readBody<StartCombatRequest>(144, kills + "<BattleSites/><Extra/>");
    EXPECT_EQ(noRocket.getBattleSiteCount(), 0u);
    EXPECT_FALSE(noRocket.hasRocketAttack());
    EXPECT_EQ(noRocket.getRocketNationId().value(), 0u);
    EXPECT_EQ(noRocket.getRocketDamage(), 0u);
}

TEST(CombatPhaseViewsTest, UpdateReadsTheSitesStillToFight)
{
    // The body has no kill counts, so the site list is its first element. The list may be empty,
    // as checked below, but it may not be left out.
    const auto view = readBody<UpdateCombatRequest>(145, "<BattleSites><TerritoryId>12</TerritoryId></BattleSites>");
    ASSERT_EQ(view.getBattleSiteCount(), 1u);
    EXPECT_EQ(view.getBattleSite(0).value(), 12u);
    EXPECT_EQ(readBody<UpdateCombatRequest>(145, "<BattleSites/>").getBattleSiteCount(), 0u);
}
