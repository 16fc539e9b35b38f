/*
 * Checks how units waiting to be deployed turn into placements and back. Deploying takes one unit
 * from the stock and places it in a territory on behalf of a complex; recalling returns one unit
 * to the stock. The list keeps placements apart by complex, but its view merges them by type,
 * nation and territory. Helpers copy stock and view into tuples, so each test compares whole
 * lists, order included.
 */
#include "server/model/DeploymentList.h"

#include "server/model/Nation.h"
#include "server/model/Territory.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// (type, count, nation) of each deployable, in list order.
using Stock = std::tuple<uint32_t, uint32_t, uint32_t>;
// (type, count, nation, territory, combat target) of each snapshot entry.
using Entry = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>;

// Takes the stock as it stands at the call, in list order. Entries with a count of 0 are copied
// too, which lets a test tell an empty deployable from a missing one.
std::vector<Stock> stockOf(const DeploymentList& list)
{
    std::vector<Stock> stock;
    for (auto range = list.deployables(); range->hasNext();) {
        const Deployable* deployable = range->next();
        stock.emplace_back(deployable->unitType().value(), deployable->count(),
                           deployable->nation()->nationId().value());
    }
    return stock;
}

// Reads the range to its end, so the same range gives nothing more afterwards. Taking the range
// rather than the list lets a test read a snapshot made earlier.
std::vector<Entry> entriesOf(DeploymentRange& range)
{
    std::vector<Entry> entries;
    while (range.hasNext()) {
        const Deployment* entry = range.next();
        entries.emplace_back(entry->unitType().value(), entry->count(),
                             entry->nation()->nationId().value(),
                             entry->territory()->territoryId().value(),
                             entry->combatTarget().value());
    }
    return entries;
}

// Asks for new placements on each call, so the result shows the list at that moment.
std::vector<Entry> snapshotOf(const DeploymentList& list)
{
    return entriesOf(*list.placements());
}

class DeploymentListTest : public testing::Test {
protected:
    Nation germany{NationId::GERMANY, 30, 30};
    Nation japan{NationId::JAPAN, 20, 20};
    Nation neutral{NationId::NEUTRAL, 0, 0};
    // Two land territories with complexes, both bordering the sea zone.
    Territory complexA{TerritoryId(1), TerritoryType::LAND, 10, &germany, true, false};
    Territory complexB{TerritoryId(2), TerritoryType::LAND, 4, &germany, false, false};
    Territory sea{TerritoryId(3), TerritoryType::SEA, 0, &neutral, false, false};
    // Another record of territory 3: territories are the same when their ids are.
    Territory seaCopy{TerritoryId(3), TerritoryType::SEA, 0, &neutral, false, false};
    DeploymentList list;
};

// Short forms of the id values, which keep the expected rows readable. INF and GER are both 1 and
// ARM and JAP both 2, so the position in the tuple decides the meaning.
constexpr uint32_t INF = 1;
constexpr uint32_t ARM = 2;
constexpr uint32_t SUB = 9;
constexpr uint32_t GER = 1;
constexpr uint32_t JAP = 2;
constexpr uint32_t NONE = 1; // CombatTarget of every placement

} // namespace

TEST_F(DeploymentListTest, DeployablesOfOneTypeAndNationAreMerged)
{
    list.addDeployable(UnitType::INFANTRY, 2, &germany);
    list.addDeployable(UnitType::ARMOR, 1, &germany);
    list.addDeployable(UnitType::INFANTRY, 1, &japan);
    // Joins the first entry: 2 + 3 = 5, and the entry keeps its place at the front. Japan's
    // infantry differs in nation and stays separate.
    list.addDeployable(UnitType::INFANTRY, 3, &germany);
    EXPECT_EQ(stockOf(list), (std::vector<Stock>{{INF, 5, GER}, {ARM, 1, GER}, {INF, 1, JAP}}));
}

TEST_F(DeploymentListTest, DeployingMovesOneUnitAndUsesUpTheDeployable)
{
    list.addDeployable(UnitType::INFANTRY, 2, &germany);
    list.addDeployable(UnitType::ARMOR, 1, &germany);

    // The second argument is where the unit goes, the third the complex it counts against; on land
    // they are the same here. Each call moves one unit, so two calls use up the infantry and its
    // stock entry disappears.
    EXPECT_TRUE(list.deployUnit(UnitType::INFANTRY, &complexA, &complexA));
    EXPECT_TRUE(list.deployUnit(UnitType::INFANTRY, &complexA, &complexA));
    EXPECT_EQ(stockOf(list), (std::vector<Stock>{{ARM, 1, GER}}));
    EXPECT_EQ(snapshotOf(list), (std::vector<Entry>{{INF, 2, GER, 1, NONE}}));
    EXPECT_EQ(list.countPlaced(&complexA), 2u);

    // A refused deployment returns false and changes neither stock nor placements, as the two
    // comparisons after it show.
    EXPECT_FALSE(list.deployUnit(UnitType::INFANTRY, &complexA, &complexA)) << "none left";
    EXPECT_FALSE(list.deployUnit(UnitType::SUBMARINE, &sea, &complexA)) << "never bought";
    EXPECT_EQ(stockOf(list), (std::vector<Stock>{{ARM, 1, GER}}));
    EXPECT_EQ(snapshotOf(list), (std::vector<Entry>{{INF, 2, GER, 1, NONE}}));
}

TEST_F(DeploymentListTest, AnEmptyDeployableGivesNoUnit)
{
    // Japan's entry comes first in the list but holds nothing. The search has to pass over it and
    // go on to Germany's, not stop at the first matching type.
    list.addDeployable(UnitType::INFANTRY, 0, &japan);
    EXPECT_FALSE(list.deployUnit(UnitType::INFANTRY, &complexA, &complexA));
    EXPECT_TRUE(snapshotOf(list).empty());

    list.addDeployable(UnitType::INFANTRY, 1, &germany);
    EXPECT_TRUE(list.deployUnit(UnitType::INFANTRY, &complexA, &complexA));
    EXPECT_EQ(snapshotOf(list), (std::vector<Entry>{{INF, 1, GER, 1, NONE}}))
        << "the unit comes from the deployable that has one";
    // Germany's entry is gone because deploying brought it to 0. Japan's was 0 from the start and
    // stays, as it was not the one used.
    EXPECT_EQ(stockOf(list), (std::vector<Stock>{{INF, 0, JAP}}));
}

// A sea zone served by two complexes: the view merges them, the complexes count apart, and a
// recall takes back the most recently created placement first.
TEST_F(DeploymentListTest, SeaZoneFromTwoComplexesMergesInTheViewAndRecallsTheLatest)
{
    list.addDeployable(UnitType::SUBMARINE, 4, &germany);
    list.deployUnit(UnitType::SUBMARINE, &sea, &complexA);
    list.deployUnit(UnitType::SUBMARINE, &sea, &complexB);
    // The copy has the same id, so this unit joins the existing record for complex A. The records
    // are now A with 2 units and B with 1, and one submarine is left in stock.
    list.deployUnit(UnitType::SUBMARINE, &seaCopy, &complexA);
    EXPECT_EQ(list.countPlaced(&complexA), 2u);
    EXPECT_EQ(list.countPlaced(&complexB), 1u);
    // Taken before the recalls and read after them, to show that later changes don't reach it.
    auto before = list.placements();

    // One recall and the full state expected after it: the merged view, the count for each complex
    // and the stock.
    struct Step {
        const char* what;
        bool recalled;
        std::vector<Entry> view;
        uint32_t placedA;
        uint32_t placedB;
        std::vector<Stock> stock;
    };
    // A received the last unit, but B's record was created later, so the first recall takes from
    // B. View and stock together stay at 4 units: 2 + 2, 1 + 3, 0 + 4. The fourth recall finds
    // nothing and leaves everything alone.
    const Step steps[] = {
        {"first recall empties B, the latest record", true, {{SUB, 2, GER, 3, NONE}}, 2, 0,
         {{SUB, 2, GER}}},
        {"second recall takes from A", true, {{SUB, 1, GER, 3, NONE}}, 1, 0, {{SUB, 3, GER}}},
        {"third recall empties A", true, {}, 0, 0, {{SUB, 4, GER}}},
        {"nothing left to recall", false, {}, 0, 0, {{SUB, 4, GER}}},
    };
    // The steps build on each other, each starting from the state the one before left, so they
    // can't be reordered.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(list.recallUnit(UnitType::SUBMARINE, &sea), step.recalled);
        EXPECT_EQ(snapshotOf(list), step.view);
        EXPECT_EQ(list.countPlaced(&complexA), step.placedA);
        EXPECT_EQ(list.countPlaced(&complexB), step.placedB);
        EXPECT_EQ(stockOf(list), step.stock);
    }
    EXPECT_FALSE(list.isPlaced(UnitType::SUBMARINE, &sea));
    EXPECT_EQ(entriesOf(*before), (std::vector<Entry>{{SUB, 3, GER, 3, NONE}}))
        << "a snapshot keeps what it had";
}

TEST_F(DeploymentListTest, ViewHasOneEntryPerTypeNationAndTerritoryInOrderOfFirstPlacement)
{
    list.addDeployable(UnitType::ARMOR, 2, &germany);
    list.addDeployable(UnitType::INFANTRY, 2, &japan);
    list.addDeployable(UnitType::INFANTRY, 1, &germany);
    list.deployUnit(UnitType::ARMOR, &complexB, &complexB);
    // Takes Japan's infantry, because its entry was added before Germany's. The three infantry
    // calls together use Japan's two and then Germany's one, which gives two separate entries for
    // complex A.
    list.deployUnit(UnitType::INFANTRY, &complexA, &complexA);
    list.deployUnit(UnitType::ARMOR, &complexA, &complexA);
    list.deployUnit(UnitType::INFANTRY, &complexA, &complexA);
    // Both armour units are already placed, one at B and one at A. This call finds no stock, so
    // the entry for B stays at 1.
    list.deployUnit(UnitType::ARMOR, &complexB, &complexB);
    list.deployUnit(UnitType::INFANTRY, &complexA, &complexA);

    EXPECT_EQ(snapshotOf(list), (std::vector<Entry>{{ARM, 1, GER, 2, NONE},
                                                    {INF, 2, JAP, 1, NONE},
                                                    {ARM, 1, GER, 1, NONE},
                                                    {INF, 1, GER, 1, NONE}}))
        << "the deployables of the first nation are used first";
    EXPECT_TRUE(list.isPlaced(UnitType::ARMOR, &complexA));
    EXPECT_FALSE(list.isPlaced(UnitType::SUBMARINE, &complexA));
}

TEST_F(DeploymentListTest, RecallingTheLastUnitBringsBackANewDeployableAtTheEnd)
{
    list.addDeployable(UnitType::INFANTRY, 1, &germany);
    list.addDeployable(UnitType::ARMOR, 1, &germany);
    list.deployUnit(UnitType::INFANTRY, &complexA, &complexA);
    ASSERT_EQ(stockOf(list), (std::vector<Stock>{{ARM, 1, GER}}));

    // Type and territory both have to match a placement. Neither failed recall alters the stock or
    // the infantry placed at A.
    EXPECT_FALSE(list.recallUnit(UnitType::INFANTRY, &complexB)) << "nothing placed there";
    EXPECT_FALSE(list.recallUnit(UnitType::ARMOR, &complexA)) << "no armour placed";
    EXPECT_TRUE(list.recallUnit(UnitType::INFANTRY, &complexA));
    // The infantry entry vanished when its only unit was deployed, so the recall has to make a new
    // one. It goes to the end: stock order can change after a deploy and a recall.
    EXPECT_EQ(stockOf(list), (std::vector<Stock>{{ARM, 1, GER}, {INF, 1, GER}}));
    EXPECT_FALSE(list.isPlaced(UnitType::INFANTRY, &complexA));
    EXPECT_EQ(list.countPlaced(&complexA), 0u);
}
