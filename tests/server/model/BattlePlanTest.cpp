/*
 * Checks the records a turn leaves behind: battle plans, the invasion plan that holds them, and
 * the flak and rocket reports of the game model. The plan tests share a fixture that builds
 * territories on demand, so two territory objects can carry the same id and show where identity
 * goes by id rather than by pointer. The report test starts a full standard game instead and reads
 * both reports through the model.
 */
#include "foundation/ids/bad_id.h"
#include "server/model/FlakReport.h"
#include "server/model/GameModel.h"
#include "server/model/InvasionPlan.h"
#include "server/model/Nation.h"
#include "server/model/RocketAttackReport.h"
#include "server/model/StandardGameData.h"
#include "tests/server/model/ModelTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class BattlePlanTest : public ::testing::Test {
protected:
    // Makes a new object on each call, even for an id used before. The vector owns the territories
    // through unique_ptr, so the raw pointers handed out stay valid when it grows.
    Territory* make(uint32_t id)
    {
        m_territories.push_back(
            std::make_unique<Territory>(TerritoryId(id), TerritoryType::LAND, 0, &m_nation, false, false));
        return m_territories.back().get();
    }

    // Declared before the territories, which are given its address, so it is destroyed after them.
    Nation m_nation{NationId::GERMANY, 0, 0};
    std::vector<std::unique_ptr<Territory>> m_territories;
};

} // namespace

TEST_F(BattlePlanTest, RefugesAreListedOnceInOrderFirstAdded)
{
    BattlePlan plan(make(10));
    EXPECT_EQ(plan.mode(), 1);
    auto* a = make(3);
    auto* b = make(5);
    plan.addRefuge(a);
    plan.addRefuge(b);
    // A different object with id 3 and then the first pointer again: neither adds an entry, so
    // duplicates are recognised by id and the list stays 3, 5.
    plan.addRefuge(make(3));
    plan.addRefuge(a);
    EXPECT_EQ(idsOf(plan.refuges()), (std::vector<uint32_t>{3, 5}));
}

TEST_F(BattlePlanTest, PlansAreFoundBySiteValue)
{
    InvasionPlan plans;
    auto* site = make(20);
    EXPECT_FALSE(plans.hasPlan(TerritoryId(20)));
    // A lookup without a match throws instead of returning null; FAIL ends the test if the call
    // returns normally.
    try {
        plans.plan(site);
        FAIL() << "no bad_id";
    } catch (const bad_id& e) {
        EXPECT_EQ(std::string(e.name()), "TerritoryId");
    }
    auto* first = plans.addPlan(site);
    // addPlan does not reuse the plan of an equal site. Two plans for 20 now exist, and a lookup
    // returns the earlier one.
    auto* second = plans.addPlan(make(20));
    auto* other = plans.addPlan(make(21));
    EXPECT_NE(first, second);
    EXPECT_EQ(plans.plan(TerritoryId(20)), first);
    EXPECT_EQ(drain(plans.battlePlans()), (std::vector<BattlePlan*>{first, second, other}));
    plans.removePlan(first);
    // Repeating the removal must change nothing. After it, site 20 resolves to the second plan.
    plans.removePlan(first);
    EXPECT_EQ(plans.plan(site), second);
    EXPECT_EQ(drain(plans.battlePlans()), (std::vector<BattlePlan*>{second, other}));
}

TEST_F(BattlePlanTest, RemovingEmptyInvadersTakesTheirCargoAlong)
{
    BattlePlan plan(make(30));
    auto* spent = plan.addInvader(UnitType::TRANSPORT, &m_nation, 1, 2, CombatTarget::TERRITORY);
    spent->addCargo(UnitType::INFANTRY, &m_nation, 2, true);
    auto* living = plan.addInvader(UnitType::TRANSPORT, &m_nation, 1, 2, CombatTarget::TERRITORY);
    living->addCargo(UnitType::INFANTRY, &m_nation, 1, false);
    living->addCargo(UnitType::ARMOR, &m_nation, 1, false);
    EXPECT_FALSE(spent->hasUnladeTerritory());
    EXPECT_EQ(spent->unladeTerritory(), nullptr);

    // Taking 5 from a count of 1 stops at 0 and does not wrap round.
    spent->decrease(5);
    EXPECT_EQ(spent->count(), 0u);
    auto livingCargo = drainRange(living->cargo());
    // Brings the infantry entry from 1 to 0, so the clean-up has to drop empty cargo inside an
    // invader that stays, as well as whole empty invaders.
    livingCargo[0]->decrease(1);
    plan.removeEmptyInvaders();

    EXPECT_EQ(drain(plan.invaders()), (std::vector<InvaderUnit*>{living}));
    auto left = drainRange(living->cargo());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->unitType(), UnitType::ARMOR);
    living->clear();
    plan.removeEmptyInvaders();
    EXPECT_TRUE(plan.hasNoInvaders());
}

TEST(TurnReports, ModelKeepsOneFlakReportAndTheLastRocketAttack)
{
    GameModel model;
    model.newGame(StandardGameData());
    FlakReport* flak = model.flakReport();
    ASSERT_NE(flak, nullptr);
    flak->addFighters(2);
    flak->addBombers(1);
    flak->addFighters(1);
    EXPECT_EQ(flak->fightersLost(), 3u);
    EXPECT_EQ(flak->bombersLost(), 1u);
    model.resetFlakReport();
    EXPECT_EQ(model.flakReport()->fightersLost(), 0u);
    EXPECT_EQ(model.flakReport()->bombersLost(), 0u);

    EXPECT_FALSE(model.hasRocketAttackReport());
    EXPECT_EQ(model.rocketAttackReport(), nullptr);
    model.setRocketAttackReport(model.nation(NationId::UNITED_KINGDOM), 4);
    // The second call replaces the first report; damage reads 6, not 4 or 10.
    model.setRocketAttackReport(model.nation(NationId::SOVIET_UNION), 6);
    ASSERT_TRUE(model.hasRocketAttackReport());
    EXPECT_EQ(model.rocketAttackReport()->nation()->nationId(), NationId::SOVIET_UNION);
    EXPECT_EQ(model.rocketAttackReport()->damage(), 6u);
    model.clearRocketAttackReport();
    EXPECT_FALSE(model.hasRocketAttackReport());
}
