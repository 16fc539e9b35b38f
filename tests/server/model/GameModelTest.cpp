/*
 * Exercises the game model as a whole: starting and clearing a game, turn order, stacks with their
 * cargo, battle plans and reserved units. Most tests begin with the standard setup and look
 * records up by id, where a failed lookup throws an error naming the kind of id. A recurring
 * pattern is that emptying a stack and removing it are separate steps, so an emptied stack stays
 * visible until the clean-up call. Pointers to removed records are not used again; ids copied
 * beforehand serve for the later checks.
 */
#include "foundation/ids/bad_id.h"
#include "server/model/BattlePlan.h"
#include "server/model/FlakReport.h"
#include "server/model/GameData.h"
#include "server/model/GameModel.h"
#include "server/model/StandardGameData.h"
#include "server/model/bad_turn.h"
#include "tests/server/model/ModelTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The standard setup with its cargo rows replaced.
class SetupWithCargo : public StandardGameData {
public:
    // Takes the rows by value and moves them in, so the setup owns them and a test can write them
    // inline.
    explicit SetupWithCargo(std::vector<CargoRecord> cargo) : m_cargo(std::move(cargo)) {}
    uint32_t cargoCount() const override { return static_cast<uint32_t>(m_cargo.size()); }
    // Points into the vector, so the record lives as long as the setup does. An index past the end
    // throws from at().
    const CargoRecord* cargoRecord(uint32_t index) const override { return &m_cargo.at(index); }

private:
    std::vector<CargoRecord> m_cargo;
};

// Turns the expected error into a string that can be compared. A call that returns normally gives
// "no bad_id", and an exception of another type passes through and fails the test.
std::string badIdName(const std::function<void()>& call)
{
    try {
        call();
    } catch (const bad_id& e) {
        return e.name();
    }
    return "no bad_id";
}

class GameModelTest : public ::testing::Test {
protected:
    // Runs before each TEST_F on a newly built fixture, so changes made by one test don't reach
    // the next. The tests declared with TEST make their own model.
    void SetUp() override { m_model.newGame(StandardGameData()); }

    Territory* t(uint32_t id) { return m_model.territory(TerritoryId(id)); }
    Nation* n(const NationId& id) { return m_model.nation(id); }

    GameModel m_model;
};

} // namespace

TEST(GameModelLifecycle, NewModelHasNoGame)
{
    GameModel model;
    expectEmptyModel(model);
    // The flak report exists even without a game, so it can be read without a null check; the
    // rocket report is absent until one is set.
    EXPECT_EQ(model.flakReport()->fightersLost(), 0u);
    EXPECT_FALSE(model.hasRocketAttackReport());
}

TEST(GameModelLifecycle, SetupWithUnknownCarrierLeavesModelEmpty)
{
    GameModel model;
    // Starts a valid game first. The failing setup must then leave neither the old game nor a
    // half-built new one.
    model.newGame(StandardGameData());
    SetupWithCargo setup({{&NationId::JAPAN, &UnitType::FIGHTER, 1, 1000},
                          {&NationId::JAPAN, &UnitType::FIGHTER, 1, 509}});
    EXPECT_EQ(badIdName([&] { model.newGame(setup); }), "UnitId");
    expectEmptyModel(model);
}

TEST_F(GameModelTest, ClearReturnsToNewModel)
{
    // Asking for the plan creates it. With the rocket report and the reserved unit added below,
    // clear has more to remove than what the setup put in.
    m_model.battlePlan(TerritoryId::T49);
    m_model.setRocketAttackReport(n(NationId::GERMANY), 3);
    m_model.addReservedUnit(new ReservedUnit(UnitType::INFANTRY, 2, n(NationId::GERMANY)));
    m_model.clear();
    expectEmptyModel(m_model);
    EXPECT_FALSE(m_model.hasRocketAttackReport());
}

TEST_F(GameModelTest, TurnOrderStopsAtItsLastNation)
{
    EXPECT_EQ(m_model.currentNation()->nationId(), NationId::SOVIET_UNION);
    EXPECT_FALSE(m_model.isLastInTurnOrder());
    // Four advances lead from the first of five nations to the last.
    for (int i = 0; i < 4; ++i)
        m_model.advanceTurnOrder();
    EXPECT_EQ(m_model.currentNation()->nationId(), NationId::UNITED_STATES);
    EXPECT_TRUE(m_model.isLastInTurnOrder());
    // Advancing at the end stays on the last nation and does not wrap. Starting the next round
    // takes an explicit restartTurnOrder.
    m_model.advanceTurnOrder();
    EXPECT_EQ(m_model.currentNation()->nationId(), NationId::UNITED_STATES);
    EXPECT_TRUE(m_model.isLastInTurnOrder());
    m_model.restartTurnOrder();
    EXPECT_EQ(m_model.currentNation()->nationId(), NationId::SOVIET_UNION);

    m_model.setCurrentNation(NationId::JAPAN);
    EXPECT_EQ(m_model.currentNation()->nationId(), NationId::JAPAN);
    // A nation outside the turn order is ignored here and Japan stays current, whereas
    // turnPosition throws for the same nation.
    m_model.setCurrentNation(NationId::NEUTRAL);
    EXPECT_EQ(m_model.currentNation()->nationId(), NationId::JAPAN);
    EXPECT_EQ(m_model.turnPosition(NationId::JAPAN), 3u);
    EXPECT_EQ(badIdName([&] { m_model.turnPosition(NationId::NEUTRAL); }), "NationId");
}

TEST_F(GameModelTest, EmptyStackStaysUntilRemoved)
{
    auto* unit = m_model.createCombatUnit(UnitType::ARMOR, n(NationId::GERMANY), 2, t(3));
    // Copied by value, because the id is still needed once the stack it came from has been
    // removed.
    const UnitId id = unit->unitId();
    unit->decrease(2);
    // The stack now has count 0 but is still listed in its territory and found by id. Code that
    // walks the stacks before the clean-up has to expect empty ones.
    auto there = drain(m_model.territoryUnits(TerritoryId::T3));
    EXPECT_NE(std::find(there.begin(), there.end(), unit), there.end());
    EXPECT_EQ(m_model.combatUnit(id), unit);
    m_model.removeEmptyUnits();
    EXPECT_FALSE(m_model.isCombatUnit(id));
    EXPECT_EQ(badIdName([&] { m_model.combatUnit(id); }), "UnitId");
}

TEST(GameModelRemoval, EmptyStacksGoAndTheOthersMayTradePlaces)
{
    // Letters stand for stacks that hold units, E for an empty one. The indexes in left refer to
    // counts, so they name a stack wherever it ends up.
    struct Case {
        const char* description;
        std::vector<uint32_t> counts; // one stack per entry, named by its index
        std::vector<size_t> left;     // the indexes that stay, in list order
    };
    // The order that remains is part of the check. It matches swapping each empty stack towards
    // the front and then cutting the front off: A, E, B, E, C becomes E, A, B, E, C, then E, E, B,
    // A, C, which leaves B, A, C. So A, B, E ends as B, A, while a list without empties keeps its
    // order.
    const Case cases[] = {
        {"A, B, E", {1, 2, 0}, {1, 0}},
        {"A, E, B", {1, 0, 2}, {0, 2}},
        {"E, A, B", {0, 1, 2}, {1, 2}},
        {"E, E", {0, 0}, {}},
        {"A, E, B, E, C", {1, 0, 2, 0, 3}, {2, 0, 4}},
        {"A, B", {1, 2}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        GameModel model;
        model.newGame(SetupWithCargo({}));
        // Empties and removes the stacks of the setup, so that the list holds nothing but those of
        // the case.
        for (auto* unit : drain(model.combatUnits()))
            unit->clear();
        model.removeEmptyUnits();
        // Keeps the creation order, which the indexes in left refer to. Pointers to removed stacks
        // stay in it but are not picked.
        std::vector<CombatUnit*> made;
        for (uint32_t count : c.counts)
            made.push_back(model.createCombatUnit(UnitType::INFANTRY, model.nation(NationId::GERMANY),
                                                  count, model.territory(TerritoryId::T49)));
        model.removeEmptyUnits();
        std::vector<CombatUnit*> expected;
        for (size_t index : c.left)
            expected.push_back(made[index]);
        EXPECT_EQ(drain(model.combatUnits()), expected);
    }
}

TEST_F(GameModelTest, RemovingCarrierEmptiesItsCargoAndTheOthersDropEmptyCargo)
{
    auto* carrier = m_model.createCombatUnit(UnitType::TRANSPORT, n(NationId::GERMANY), 1, t(10));
    auto* cargo = carrier->addCargo(UnitType::INFANTRY, n(NationId::GERMANY), 2);
    // The cargo disappears along with its carrier, so its id is copied while the entry still
    // exists.
    const UnitId cargoId = cargo->unitId();
    auto* kept = m_model.createCombatUnit(UnitType::TRANSPORT, n(NationId::GERMANY), 1, t(10));
    // An empty entry on a carrier that stays, which is the other half of the clean-up: the carrier
    // is kept and loses just this entry.
    kept->addCargo(UnitType::INFANTRY, n(NationId::GERMANY), 0);
    auto* full = kept->addCargo(UnitType::ARMOR, n(NationId::GERMANY), 1);

    EXPECT_EQ(m_model.findCarrier(cargoId), carrier);
    EXPECT_EQ(m_model.findCargo(cargoId), cargo);
    // Empties the carrier alone. Its cargo still counts 2 units, yet it can't be found after the
    // clean-up.
    carrier->clear();
    m_model.removeEmptyUnits();
    EXPECT_FALSE(m_model.isCargo(cargoId));
    EXPECT_EQ(badIdName([&] { m_model.findCarrier(cargoId); }), "UnitId");
    EXPECT_EQ(drainRange(kept->cargo()), (std::vector<CombatUnitCargo*>{full}));
}

TEST_F(GameModelTest, CombatStackIsNoCargo)
{
    auto* unit = drain(m_model.combatUnits()).front();
    // A stack's own id is valid but does not count as cargo, so the cargo lookup throws. Asking
    // for the territory of a null stack fails with the same kind of error.
    EXPECT_FALSE(m_model.isCargo(unit->unitId()));
    EXPECT_EQ(badIdName([&] { m_model.findCargo(unit->unitId()); }), "UnitId");
    EXPECT_EQ(badIdName([&] { m_model.territoryOf(nullptr); }), "UnitId");
}

TEST_F(GameModelTest, StacksAreListedByTerritoryAndByCurrentNation)
{
    auto there = drain(m_model.territoryUnits(t(62)));
    // Stops the test if the setup gives a different number, because front() below needs a list
    // that is not empty.
    ASSERT_EQ(there.size(), 6u);
    for (auto* unit : there) {
        EXPECT_EQ(m_model.territoryOf(unit)->territoryId(), TerritoryId::T62);
        EXPECT_EQ(unit->nation()->nationId(), NationId::JAPAN);
    }
    auto* complex = there.front();
    EXPECT_EQ(complex->unitType(), UnitType::COMPLEX);
    // Changes the current nation only. The listing by nation follows it at once, so the complex
    // moves from Japan's list to the American one, while its origin stays Japanese.
    complex->setNation(n(NationId::UNITED_STATES));
    auto american = drain(m_model.nationUnits(NationId::UNITED_STATES));
    auto japanese = drain(m_model.nationUnits(NationId::JAPAN));
    EXPECT_NE(std::find(american.begin(), american.end(), complex), american.end());
    EXPECT_EQ(std::find(japanese.begin(), japanese.end(), complex), japanese.end());
    EXPECT_EQ(complex->originNation()->nationId(), NationId::JAPAN);
    EXPECT_TRUE(drain(m_model.nationUnits(NationId::NEUTRAL)).empty());
}

TEST_F(GameModelTest, AddedStackTakesEveryField)
{
    // The origin nation comes before the current one, and both are of the same type, so swapping
    // them would compile. The 2 is the count and the 1 the moves left.
    auto* unit = m_model.addCombatUnit(UnitType::AA_GUN, NationId::GERMANY, NationId::SOVIET_UNION, 2,
                                       1, TerritoryId::T77, CombatTarget::INDUSTRY, true);
    EXPECT_EQ(unit->originNation()->nationId(), NationId::GERMANY);
    EXPECT_EQ(unit->nation()->nationId(), NationId::SOVIET_UNION);
    EXPECT_EQ(unit->count(), 2u);
    EXPECT_EQ(unit->movesLeft(), 1u);
    EXPECT_EQ(unit->combatTarget(), CombatTarget::INDUSTRY);
    EXPECT_TRUE(unit->isCommitted());
    EXPECT_EQ(m_model.territoryOf(unit), t(77));
    // Unlike createCombatUnit, this call takes ids and has to look them up. The name in the error
    // tells which kind failed: nation 7 here, the territory in the next check.
    EXPECT_EQ(badIdName([&] {
                  m_model.addCombatUnit(UnitType::AA_GUN, NationId(7), NationId::GERMANY, 1, 0,
                                        TerritoryId::T77, CombatTarget::NONE, false);
              }),
              "NationId");
    EXPECT_EQ(badIdName([&] {
                  m_model.addCombatUnit(UnitType::AA_GUN, NationId::GERMANY, NationId::GERMANY, 1, 0,
                                        TerritoryId::NONE, CombatTarget::NONE, false);
              }),
              "TerritoryId");
}

TEST_F(GameModelTest, BattlePlanIsMadeOncePerSite)
{
    EXPECT_FALSE(m_model.hasBattlePlan(TerritoryId::T62));
    // Three calls differ when no plan exists: hasBattlePlan answers false, findBattlePlan throws
    // and battlePlan makes one. This check has to come before the plan is made below.
    EXPECT_EQ(badIdName([&] { m_model.findBattlePlan(TerritoryId::T62); }), "TerritoryId");
    auto* plan = m_model.battlePlan(TerritoryId::T62);
    // Asking again, now by territory pointer, returns the plan already made, and the list holds it
    // once.
    EXPECT_EQ(m_model.battlePlan(t(62)), plan);
    EXPECT_EQ(m_model.findBattlePlan(t(62)), plan);
    EXPECT_EQ(plan->territory(), t(62));
    EXPECT_EQ(drain(m_model.battlePlans()), (std::vector<BattlePlan*>{plan}));
    m_model.removeBattlePlan(plan);
    EXPECT_FALSE(m_model.hasBattlePlan(TerritoryId::T62));
}

TEST_F(GameModelTest, ReservedStacksKeepTheirOrderUntilCleared)
{
    auto* first = new ReservedUnit(UnitType::FIGHTER, 1, n(NationId::GERMANY));
    auto* second = new ReservedUnit(UnitType::INFANTRY, 3, n(NationId::GERMANY));
    m_model.addReservedUnit(first);
    m_model.addReservedUnit(second);
    // Compares pointers, so the model hands back the very objects it was given, in the order they
    // were added.
    EXPECT_EQ(drainRange(m_model.reservedUnits()), (std::vector<ReservedUnit*>{first, second}));
    m_model.clearReservedUnits();
    // From the clearing on, first and second are not touched again; the check goes through the
    // model.
    EXPECT_FALSE(m_model.reservedUnits().hasNext());
}
