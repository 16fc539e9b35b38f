/*
 * Exercises parts of the model without a GameModel: territories in a Globe, borders and distances
 * in a BorderGuard, and the places of stacks in UnitLocations. The graph tests share a fixture
 * with nine territories and no borders; a test adds its borders first and then compares the lists
 * it gets back, order included. The remaining tests build their own objects and also cover failed
 * lookups and empty iterations.
 */
#include "foundation/ids/bad_id.h"
#include "server/model/BorderGuard.h"
#include "server/model/CombatUnit.h"
#include "server/model/Globe.h"
#include "server/model/Nation.h"
#include "server/model/UnitLocations.h"
#include "tests/server/model/ModelTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Distances = std::vector<std::pair<uint32_t, uint32_t>>;

// A globe of territories 1 to 9 and a graph over it, borders added as the test says.
class TerritoryGraphTest : public ::testing::Test {
protected:
    TerritoryGraphTest()
    {
        for (uint32_t id = 1; id <= 9; ++id)
            m_globe.addTerritory(TerritoryId(id), TerritoryType::LAND, 1, &m_owner, &m_owner, false,
                                 false, false, false);
    }

    // Takes 1 to 9; for another number the globe throws bad_id.
    Territory* t(uint32_t id) { return m_globe.territory(TerritoryId(id)); }
    void border(uint32_t first, uint32_t second) { m_graph.addBorder(t(first), t(second)); }

    Distances distancesFrom(uint32_t start)
    {
        Distances result;
        for (const Neighbor& entry : drain(m_graph.neighborhood(TerritoryId(start))))
            result.emplace_back(entry.territory->territoryId().value(), entry.distance);
        return result;
    }

    // Members are built in this order and destroyed in reverse. The territories are given a
    // pointer to m_owner and the graph is given the globe's territories, so what is pointed to has
    // to come first.
    Nation m_owner{NationId::NEUTRAL, 0, 0};
    Globe m_globe;
    BorderGuard m_graph;
};

} // namespace

// A border from a territory to itself is dropped: it appears neither among the neighbours nor in
// borders().
TEST_F(TerritoryGraphTest, BorderToItselfAddsNothing)
{
    border(1, 1);
    EXPECT_FALSE(m_graph.areAdjacent(TerritoryId(1), TerritoryId(1)));
    EXPECT_TRUE(idsOf(m_graph.adjacentTerritories(TerritoryId(1))).empty());
    EXPECT_TRUE(distancesFrom(1).empty());
    EXPECT_FALSE(m_graph.borders().hasNext());
}

TEST_F(TerritoryGraphTest, BorderIsSeenFromBothEnds)
{
    border(1, 2);
    EXPECT_TRUE(m_graph.areAdjacent(TerritoryId(1), TerritoryId(2)));
    EXPECT_TRUE(m_graph.areAdjacent(t(2), t(1)));
    EXPECT_FALSE(m_graph.areAdjacent(t(1), t(3)));
    EXPECT_FALSE(m_graph.areAdjacent(t(3), t(1)));
    EXPECT_EQ(idsOf(m_graph.adjacentTerritories(t(1))), (std::vector<uint32_t>{2}));
    EXPECT_EQ(idsOf(m_graph.adjacentTerritories(*t(2))), (std::vector<uint32_t>{1}));
}

TEST_F(TerritoryGraphTest, DuplicateBorderRepeatsNeighbourButNotDistance)
{
    border(1, 2);
    border(2, 1);
    border(2, 3);
    // Borders are kept as added, so a pair entered twice shows twice at both ends. The distance
    // search lists a territory once: 2 at distance 1 and 3 at distance 2.
    EXPECT_EQ(idsOf(m_graph.adjacentTerritories(t(1))), (std::vector<uint32_t>{2, 2}));
    EXPECT_EQ(idsOf(m_graph.adjacentTerritories(t(2))), (std::vector<uint32_t>{1, 1, 3}));
    EXPECT_EQ(distancesFrom(1), (Distances{{2, 1}, {3, 2}}));
}

TEST_F(TerritoryGraphTest, NeighbourhoodIsBreadthFirstInBorderOrder)
{
    border(5, 4);
    border(5, 2);
    border(6, 5);
    border(2, 7);
    border(7, 8);
    border(4, 8);
    EXPECT_EQ(idsOf(m_graph.adjacentTerritories(t(5))), (std::vector<uint32_t>{4, 2, 6}));
    // Territory 5 yields 4, 2, 6 at distance 1. Then 4 is expanded first and gives 8, and 2 gives
    // 7, so 8 comes before 7 at distance 2.
    EXPECT_EQ(distancesFrom(5), (Distances{{4, 1}, {2, 1}, {6, 1}, {8, 2}, {7, 2}}));
    EXPECT_EQ(distancesFrom(7), (Distances{{2, 1}, {8, 1}, {5, 2}, {4, 2}, {6, 3}}));
}

TEST_F(TerritoryGraphTest, NeighbourhoodStaysInItsPart)
{
    border(1, 2);
    border(2, 3);
    border(4, 5);
    // Territories that can't be reached are left out, not listed with some special distance.
    EXPECT_EQ(distancesFrom(3), (Distances{{2, 1}, {1, 2}}));
    EXPECT_EQ(distancesFrom(5), (Distances{{4, 1}}));
    EXPECT_TRUE(distancesFrom(9).empty());
}

TEST_F(TerritoryGraphTest, BordersKeepOrderAndOrientation)
{
    border(3, 1);
    border(1, 2);
    border(2, 3);
    std::vector<std::pair<uint32_t, uint32_t>> borders;
    for (auto range = m_graph.borders(); range.hasNext();) {
        auto [first, second] = range.next();
        borders.emplace_back(first->territoryId().value(), second->territoryId().value());
    }
    // Pairs come back as they were given: 3 and 1 are not swapped into ascending order.
    EXPECT_EQ(borders, (std::vector<std::pair<uint32_t, uint32_t>>{{3, 1}, {1, 2}, {2, 3}}));
}

TEST(Globe, FindsTerritoriesByValueInOrderAdded)
{
    Nation owner(NationId::NEUTRAL, 0, 0);
    Nation other(NationId::JAPAN, 0, 0);
    Globe globe;
    // Original and current owner differ here, so mixing up the two would show.
    globe.addTerritory(TerritoryId(7), TerritoryType::SEA, 0, &owner, &other, false, true, true, false);
    globe.addTerritory(TerritoryId(3), TerritoryType::LAND, 2, &owner, &owner, true, false, false, true);
    EXPECT_EQ(idsOf(globe.territories()), (std::vector<uint32_t>{7, 3}));
    Territory* seven = globe.territory(TerritoryId::T7);
    EXPECT_EQ(seven->originalOwner(), &owner);
    EXPECT_EQ(seven->owner(), &other);
    EXPECT_TRUE(seven->isImpassable());
    EXPECT_TRUE(seven->isConquered());
    EXPECT_FALSE(seven->isAttacked());
    EXPECT_TRUE(globe.territory(TerritoryId(3))->isAttacked());
    try {
        globe.territory(TerritoryId(4));
        FAIL() << "no bad_id";
    } catch (const bad_id& e) {
        EXPECT_EQ(std::string(e.name()), "TerritoryId");
    }
}

TEST(UnitLocations, EntersMovesAndForgetsStacks)
{
    Nation nation(NationId::GERMANY, 0, 0);
    Territory here(TerritoryId::T1, TerritoryType::LAND, 0, &nation, false, false);
    Territory there(TerritoryId::T2, TerritoryType::LAND, 0, &nation, false, false);
    CombatUnit unit(UnitType::INFANTRY, &nation, 1);
    UnitLocations locations;
    // For a unit that was not entered, isAt answers false, while territoryOf throws bad_id.
    EXPECT_FALSE(locations.isAt(&unit, here));
    locations.add(&unit, &here);
    EXPECT_EQ(locations.territoryOf(&unit), &here);
    EXPECT_TRUE(locations.isAt(&unit, TerritoryId::T1));
    // A second add moves the stack instead of giving it two places.
    locations.add(&unit, &there);
    EXPECT_EQ(locations.territoryOf(&unit), &there);
    EXPECT_FALSE(locations.isAt(&unit, &here));
    locations.remove(&unit);
    // Removing a unit that is already gone is allowed and does nothing.
    locations.remove(&unit);
    try {
        locations.territoryOf(&unit);
        FAIL() << "no bad_id";
    } catch (const bad_id& e) {
        EXPECT_EQ(std::string(e.name()), "UnitId");
    }
}

// Default-built iterations belong to no model or graph. Calling next on one must throw
// out_of_range, and the message names the type so that the caller can tell which iteration was
// empty.
TEST(ModelIterators, BareIterationsAreEmptyAndSayWhy)
{
    Terrain terrain;
    Neighborhood neighborhood;
    EXPECT_FALSE(terrain.hasNext());
    EXPECT_FALSE(neighborhood.hasNext());
    try {
        terrain.next();
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "empty Terrain");
    }
    try {
        neighborhood.next();
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "empty Neighborhood");
    }
}
