/*
 * Pins the starting position that GameModel::newGame builds from StandardGameData. The fixture
 * fills a new model before each test, and the tests read it back through the model's iterations
 * and lookups and compare it with numbers written out here. They also check that separate parts
 * agree, such as production with the territories held, or borders seen from both sides. Several
 * lists are compared in order, so reordering the setup data can fail a test although the board is
 * the same.
 */
#include "server/model/GameModel.h"
#include "server/model/StandardGameData.h"
#include "tests/server/model/ModelTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

class StandardSetupTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so a test may change the model, as the turn
    // order test does, without touching the others.
    void SetUp() override { m_model.newGame(StandardGameData()); }

    std::vector<Territory*> territories() { return drain(m_model.territories()); }

    GameModel m_model;
};

} // namespace

TEST_F(StandardSetupTest, BoardHasTheSetupsCounts)
{
    auto all = territories();
    ASSERT_EQ(all.size(), 130u);
    size_t land = 0, sea = 0, borderEnds = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // Ids run without gaps in iteration order: index 0 holds id 1 and index 129 holds id 130.
        EXPECT_EQ(all[i]->territoryId().value(), i + 1);
        (all[i]->territoryType() == TerritoryType::LAND ? land : sea) += 1;
        // A border counts once at each of its two territories, so 307 borders must give 614 ends.
        borderEnds += idsOf(m_model.adjacentTerritories(all[i])).size();
    }
    EXPECT_EQ(land, 70u);
    EXPECT_EQ(sea, 60u);
    EXPECT_EQ(borderEnds, 2u * 307u);

    auto stacks = drain(m_model.combatUnits());
    EXPECT_EQ(stacks.size(), 116u);
    EXPECT_EQ(stacks.front()->unitType(), UnitType::COMPLEX);
    EXPECT_EQ(m_model.territoryOf(stacks.front())->territoryId(), TerritoryId::T49);
    EXPECT_EQ(stacks[8]->unitType(), UnitType::INFANTRY);
    EXPECT_EQ(stacks[8]->nation()->nationId(), NationId::GERMANY);
    EXPECT_EQ(m_model.territoryOf(stacks[8])->territoryId(), TerritoryId::T68);
    EXPECT_EQ(stacks.back()->unitType(), UnitType::CARRIER);
    EXPECT_EQ(m_model.territoryOf(stacks.back())->territoryId(), TerritoryId::T40);
    EXPECT_FALSE(m_model.reservedUnits().hasNext());
    EXPECT_TRUE(drain(m_model.battlePlans()).empty());
}

TEST_F(StandardSetupTest, EveryStackStartsIdleWithItsOriginNation)
{
    for (auto* unit : drain(m_model.combatUnits())) {
        EXPECT_EQ(unit->originNation(), unit->nation());
        EXPECT_EQ(unit->movesLeft(), 0u);
        EXPECT_FALSE(unit->isCommitted());
        EXPECT_EQ(unit->combatTarget(), CombatTarget::NONE);
        EXPECT_GE(unit->count(), 1u);
    }
}

TEST_F(StandardSetupTest, TwoCarriersCarryOneFighterEach)
{
    struct Carried {
        NationId nation;
        TerritoryId zone;
    };
    std::vector<Carried> found;
    for (auto* unit : drain(m_model.combatUnits())) {
        if (!unit->hasCargo())
            continue;
        EXPECT_EQ(unit->unitType(), UnitType::CARRIER);
        auto cargo = drainRange(unit->cargo());
        // Fatal because cargo[0] is read next, which an empty cargo doesn't have.
        ASSERT_EQ(cargo.size(), 1u);
        EXPECT_EQ(cargo[0]->unitType(), UnitType::FIGHTER);
        EXPECT_EQ(cargo[0]->count(), 1u);
        EXPECT_EQ(cargo[0]->movesLeft(), 0u);
        EXPECT_EQ(cargo[0]->nation(), unit->nation());
        // The way back from cargo to carrier works by the cargo's own id and must give the same
        // object.
        EXPECT_EQ(m_model.findCarrier(cargo[0]->unitId()), unit);
        found.push_back({unit->nation()->nationId(), m_model.territoryOf(unit)->territoryId()});
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].nation, NationId::JAPAN);
    EXPECT_EQ(found[0].zone, TerritoryId::T74);
    EXPECT_EQ(found[1].nation, NationId::UNITED_STATES);
    EXPECT_EQ(found[1].zone, TerritoryId::T40);
}

TEST_F(StandardSetupTest, TurnOrderStartsWithTheSovietUnion)
{
    std::vector<uint32_t> order;
    for (auto range = m_model.turnOrder(); range.hasNext();)
        order.push_back(range.next()->nationId().value());
    // Order of play, which is not the order of ids. It has five entries, while the production test
    // looks at six nations.
    EXPECT_EQ(order, (std::vector<uint32_t>{6, 1, 4, 2, 5}));
    EXPECT_EQ(m_model.currentNation()->nationId(), NationId::SOVIET_UNION);
    // Setting the nation that is already current must leave its position at 0.
    m_model.setCurrentNation(NationId::SOVIET_UNION);
    EXPECT_EQ(m_model.turnPosition(NationId::SOVIET_UNION), 0u);
}

TEST_F(StandardSetupTest, ProductionIsTheValueOfWhatEachNationHolds)
{
    std::map<uint32_t, uint32_t> held;
    for (auto* territory : territories()) {
        EXPECT_EQ(territory->originalOwner(), territory->owner());
        EXPECT_FALSE(territory->isConquered());
        EXPECT_FALSE(territory->isAttacked());
        // operator[] starts a sum at 0, so a nation needs no entry beforehand, and the lookup
        // further down gives 0 for one that holds nothing.
        held[territory->owner()->nationId().value()] += territory->value();
    }
    struct Case {
        NationId nation;
        uint32_t production;
    };
    // Each number is compared with three things: the nation's production, its treasury and the
    // summed value of its territories. The six add up to 147.
    const Case cases[] = {{NationId::GERMANY, 32},       {NationId::JAPAN, 25},
                          {NationId::UNITED_KINGDOM, 30}, {NationId::UNITED_STATES, 36},
                          {NationId::SOVIET_UNION, 24},   {NationId::NEUTRAL, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nation.value());
        Nation* nation = m_model.nation(c.nation);
        EXPECT_EQ(nation->production(), c.production);
        EXPECT_EQ(nation->treasury(), c.production);
        EXPECT_EQ(held[c.nation.value()], c.production);
        EXPECT_EQ(nation->technologyCount(), 0u);
    }
}

TEST_F(StandardSetupTest, FiveCapitalsAndOneImpassableSeaZone)
{
    std::map<uint32_t, uint32_t> capitals;
    std::vector<uint32_t> impassable;
    for (auto* territory : territories()) {
        if (territory->isCapital())
            capitals[territory->territoryId().value()] = territory->owner()->nationId().value();
        if (territory->isImpassable())
            impassable.push_back(territory->territoryId().value());
        // Sea zones belong to NEUTRAL and are worth 0, so they add nothing to a nation's
        // production.
        if (territory->territoryType() == TerritoryType::SEA) {
            EXPECT_EQ(territory->owner()->nationId(), NationId::NEUTRAL);
            EXPECT_EQ(territory->value(), 0u);
        }
    }
    // Comparing the whole map also rules out an extra capital or a wrong owner: 49 must belong to
    // nation 1, 77 to nation 6.
    EXPECT_EQ(capitals, (std::map<uint32_t, uint32_t>{{41, 5}, {48, 4}, {49, 1}, {62, 2}, {77, 6}}));
    EXPECT_EQ(impassable, (std::vector<uint32_t>{5}));
    EXPECT_EQ(m_model.territory(TerritoryId::T5)->territoryType(), TerritoryType::SEA);
}

TEST_F(StandardSetupTest, NeighboursComeInBorderOrder)
{
    struct Case {
        TerritoryId territory;
        std::vector<uint32_t> neighbours;
    };
    // Neighbours come in the order their borders were added, not by id: T129 has 124 before 123.
    // T5 and T51 have none.
    const Case cases[] = {
        {TerritoryId::T1, {88, 63, 58, 102}},
        {TerritoryId::T38, {12, 126, 100, 117, 60, 47}},
        {TerritoryId::T49, {10, 36, 101, 113, 125}},
        {TerritoryId::T77, {21, 22, 42, 63, 67, 82}},
        {TerritoryId::T129, {41, 55, 73, 124, 123}},
        {TerritoryId::T5, {}},
        {TerritoryId::T51, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.territory.value());
        EXPECT_EQ(idsOf(m_model.adjacentTerritories(c.territory)), c.neighbours);
        for (uint32_t neighbour : c.neighbours) {
            EXPECT_TRUE(m_model.areAdjacent(c.territory, TerritoryId(neighbour)));
            EXPECT_TRUE(m_model.areAdjacent(TerritoryId(neighbour), c.territory));
        }
    }
    EXPECT_FALSE(m_model.areAdjacent(TerritoryId::T1, TerritoryId::T2));
}

TEST_F(StandardSetupTest, DistancesComeInBreadthFirstOrder)
{
    using Distances = std::vector<std::pair<uint32_t, uint32_t>>;
    struct Case {
        TerritoryId start;
        size_t reached;
        Distances first;
    };
    // 127 is 130 territories less the start itself and less T5 and T51, which no border reaches.
    // Just the first 14 entries are spelled out; those at distance 1 repeat the start's neighbour
    // list, as 21, 22, 42, 63, 67, 82 for T77.
    const Case cases[] = {
        {TerritoryId::T1, 127,
         {{88, 1}, {63, 1}, {58, 1}, {102, 1}, {21, 2}, {22, 2}, {97, 2}, {119, 2}, {114, 2}, {92, 2},
          {77, 2}, {82, 2}, {12, 2}, {18, 2}}},
        {TerritoryId::T38, 127,
         {{12, 1}, {126, 1}, {100, 1}, {117, 1}, {60, 1}, {47, 1}, {58, 2}, {98, 2}, {92, 2}, {69, 2},
          {71, 2}, {112, 2}, {8, 2}, {29, 2}}},
        {TerritoryId::T77, 127,
         {{21, 1}, {22, 1}, {42, 1}, {63, 1}, {67, 1}, {82, 1}, {88, 2}, {14, 2}, {120, 2}, {119, 2},
          {130, 2}, {1, 2}, {102, 2}, {10, 2}}},
        {TerritoryId::T5, 0, {}},
        {TerritoryId::T51, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.value());
        auto entries = drain(m_model.neighborhood(c.start));
        EXPECT_EQ(entries.size(), c.reached);
        Distances first;
        std::set<uint32_t> seen;
        // Starting at 1 makes the first comparison reject a distance of 0; after that, distances
        // may stay equal or grow but not shrink.
        uint32_t last = 1;
        for (const Neighbor& entry : entries) {
            if (first.size() < c.first.size())
                first.emplace_back(entry.territory->territoryId().value(), entry.distance);
            EXPECT_NE(entry.territory->territoryId(), c.start);
            // insert reports false for a territory met before, so one that several routes reach
            // may be listed just once.
            EXPECT_TRUE(seen.insert(entry.territory->territoryId().value()).second);
            EXPECT_GE(entry.distance, last);
            last = entry.distance;
        }
        EXPECT_EQ(first, c.first);
    }
}

TEST_F(StandardSetupTest, StackNumbersAreNoUnitIds)
{
    // Unit ids have to stay clear of these numbers, of 0 and of UnitId::RESERVED. The loop looks
    // at the stacks themselves and doesn't open their cargo.
    const std::set<uint32_t> numbers = {100, 107, 200, 239, 300, 314, 400, 408, 500, 509, 515, 517,
                                        600, 603, 700, 705, 800, 805, 900, 909, 1000, 1001};
    for (auto* unit : drain(m_model.combatUnits())) {
        EXPECT_EQ(numbers.count(unit->unitId().value()), 0u);
        EXPECT_NE(unit->unitId(), UnitId::RESERVED);
        EXPECT_NE(unit->unitId().value(), 0u);
    }
}
