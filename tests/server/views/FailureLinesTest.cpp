/*
 * Makes deliveries fail and checks what the bridge does about it: which line goes to stderr, which
 * views still get out, and whether the model stays as it was. The fixture holds two bridges, a
 * working one that the battles use through the referee and one whose deliveries fail. A first
 * table runs the bridge's methods with total failure, a second lets a single delivery fail, and
 * the last test covers the calls that let the exception through.
 */
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "server/battle/LandBattle.h"
#include "server/battle/RaidBattle.h"
#include "server/battle/SeaBattle.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatMoves.h"
#include "server/model/CombatUnit.h"
#include "server/model/DeploymentList.h"
#include "server/model/FlakReport.h"
#include "server/model/GameOverStats.h"
#include "server/model/NonCombatMoves.h"
#include "server/model/PurchaseList.h"
#include "server/model/RocketAttackReport.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/ActionState.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/OpenViewRequest.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The least an ActionState needs to be created; it is there to be passed to setTurn.
class PlacementPhase : public ActionState {
public:
    const ActionId& actionId() const override { return ActionId::PLACE_UNITS; }
};

// The small board with a stack carrying cargo, a stack of infantry, an attacking stack, books with
// entries, battles begun, and a bridge whose every delivery fails.
class FailureLines : public ViewTest {
public:
    // Fills the books and starts the battles, so that the update methods have views to send. A
    // method with nothing to deliver would meet no failure and write no line.
    FailureLines()
    {
        transport->addCargo(UnitType::INFANTRY, nation(NationId::UNITED_KINGDOM), 2);
        purchases.addPurchasable(UnitType::INFANTRY, 3);
        purchases.buy(UnitType::INFANTRY, 1);
        deployments.addDeployable(UnitType::ARMOR, 2, nation(NationId::GERMANY));
        deployments.deployUnit(UnitType::ARMOR, territory(49), territory(49));
        // Kept for removeCombatMove, which needs a move to name. The second move in the book puts
        // a further view behind the first one, which the partial failures below rely on.
        combatMove = combatMoves.addUnitMove(transport, territory(7), 1);
        combatMoves.addUnitMove(foot, territory(8), 2);
        nonCombatMove = nonCombatMoves.addUnitMove(transport, territory(7), 1, true);
        nonCombatMoves.addUnitMove(foot, territory(8), 2, false);
        // The casts give the list one element type; from three different pointer types it could
        // not be deduced. The same attacker joins all three battles, although it belongs to the
        // plan of territory 8 and the sea battle is built on the plan of 7.
        for (Battle* battle : {static_cast<Battle*>(&land), static_cast<Battle*>(&sea), static_cast<Battle*>(&raid)}) {
            battle->addAttacker(*invader);
            battle->begin();
        }
    }

    // The saved form of the model.
    std::string snapshot() const
    {
        // Writes the model alone. The books, the battles and the reports are separate members of
        // the fixture, so a change in them does not show up in the comparison unless it reaches
        // the model.
        XmlWriter writer("Game");
        model.write(writer);
        auto document = XmlFormatter::format(*writer.getRoot());
        // The length is passed explicitly, so the text does not depend on a terminating zero in
        // the buffer.
        return std::string(reinterpret_cast<const char*>(document->getData()), document->getLimit());
    }

    // Members are built in the order written here, and later ones use earlier ones: the battles
    // need the referee, the referee needs the dice, and the failing bridge needs its delivery.
    CombatUnit* transport = model.createCombatUnit(UnitType::TRANSPORT, nation(NationId::UNITED_KINGDOM), 1, territory(7));
    CombatUnit* foot = model.createCombatUnit(UnitType::INFANTRY, nation(NationId::UNITED_KINGDOM), 2, territory(8));
    // Comes from the battle plan and is an InvaderUnit, so it selects the second overload of
    // addUnit, updateUnit and removeUnit.
    InvaderUnit* invader = model.battlePlan(territory(8))->addInvader(UnitType::ARMOR, nation(NationId::GERMANY), 1, 0,
                                                                      CombatTarget::TERRITORY);
    PurchaseList purchases;
    DeploymentList deployments;
    CombatMoves combatMoves;
    CombatMove* combatMove = nullptr;
    NonCombatMoves nonCombatMoves;
    NonCombatMove* nonCombatMove = nullptr;
    FlakReport flak;
    RocketAttackReport rockets{nation(NationId::JAPAN), 3};
    Dice dice{1u};
    // Bound to the working bridge. What the battles send while they begin in the constructor
    // therefore does not run into the failing delivery.
    SequencedReferee referee{dice, model, bridge};
    LandBattle land{*model.battlePlan(territory(8)), referee, false};
    SeaBattle sea{*model.battlePlan(territory(7)), referee};
    RaidBattle raid{*model.battlePlan(territory(8)), referee};
    PlacementPhase placement;
    // The function is asked with the number of the delivery and answers whether that one fails;
    // here the answer is yes whatever the number.
    FailingDelivery failing{[](int) { return true; }};
    GuiBridge failingBridge{failing};
};

// One call and the complete text it must leave on stderr, line ends included. The fixture is
// passed in as a parameter, so the functions in the table capture nothing.
struct FailureCase {
    const char* method;
    std::function<void(FailureLines&)> call;
    std::string lines;
};

TEST_F(FailureLines, EachMethodWritesItsLineAndLeavesTheModelAlone)
{
    const std::string openView = "GuiBridge::openView failed\n";
    // The texts are spelled out because they do not follow one pattern: setTurn names its
    // parameter types and lacks the word failed, while updateUnit, removeUnit and stopPurchasing
    // end in empty brackets. The number of lines matters too. A method that guards its views one
    // by one writes a line per failed view, so updateLandBattle gives three; updateCombatMovement
    // gives one, because the first failure ends it.
    const FailureCase cases[] = {
        {"openView for one", [](FailureLines& t) { t.failingBridge.openView(*t.first, t.model); }, openView},
        {"openView for all", [](FailureLines& t) { t.failingBridge.openView(t.model); }, openView},
        {"closeView for one", [](FailureLines& t) { t.failingBridge.closeView(*t.first); }, "GuiBridge::closeView failed\n"},
        {"closeView for all", [](FailureLines& t) { t.failingBridge.closeView(); }, "GuiBridge::closeView failed\n"},
        {"refresh for one", [](FailureLines& t) { t.failingBridge.refresh(*t.first); }, "GuiBridge::refresh failed\n"},
        {"refresh for all", [](FailureLines& t) { t.failingBridge.refresh(); }, "GuiBridge::refresh failed\n"},
        {"startGame for one", [](FailureLines& t) { t.failingBridge.startGame(*t.first); }, "GuiBridge::startGame failed\n"},
        {"startGame for all", [](FailureLines& t) { t.failingBridge.startGame(); }, "GuiBridge::startGame failed\n"},
        {"shutdown", [](FailureLines& t) { t.failingBridge.shutdown(); }, "GuiBridge::shutdown failed\n"},
        {"setTurn", [](FailureLines& t) { t.failingBridge.setTurn(t.placement, t.nation(NationId::GERMANY)); },
         "GuiBridge::setTurn(ActionState, Nation)\n"},
        {"updateTerritory", [](FailureLines& t) { t.failingBridge.updateTerritory(t.territory(8)); },
         "GuiBridge::updateTerritory failed\n"},
        {"updateNation", [](FailureLines& t) { t.failingBridge.updateNation(t.nation(NationId::JAPAN)); },
         "GuiBridge::updateNation failed\n"},
        {"stopGame",
         [](FailureLines& t) { t.failingBridge.stopGame(GameOverStats(TeamId::TEAM_1, VerdictId::ECONOMIC_VICTORY)); },
         "GuiBridge::stopGame(GameOverStats) failed\n"},
        {"scrollMap", [](FailureLines& t) { t.failingBridge.scrollMap(1, 2, 3); }, "GuiBridge::scrollMap failed\n"},
        {"addChatText", [](FailureLines& t) { t.failingBridge.addChatText("hi"); }, "GuiBridge::addChatText failed\n"},
        {"showSummary", [](FailureLines& t) { t.failingBridge.showSummary(*t.first, t.model); },
         "GuiBridge::showSummary failed\n"},
        {"addUnit of a stack", [](FailureLines& t) { t.failingBridge.addUnit(t.transport, t.territory(7)); },
         "GuiBridge::addUnit failed\n"},
        {"addUnit of an attacker", [](FailureLines& t) { t.failingBridge.addUnit(t.invader, t.territory(8)); },
         "GuiBridge::addUnit failed\n"},
        {"updateUnit with the flag", [](FailureLines& t) { t.failingBridge.updateUnit(t.transport, true); },
         "GuiBridge::updateUnit()\n"},
        {"updateUnit of a stack", [](FailureLines& t) { t.failingBridge.updateUnit(t.transport); },
         "GuiBridge::updateUnit()\n"},
        {"updateUnit of an attacker", [](FailureLines& t) { t.failingBridge.updateUnit(t.invader); },
         "GuiBridge::updateUnit()\n"},
        {"removeUnit of a stack", [](FailureLines& t) { t.failingBridge.removeUnit(t.transport); },
         "GuiBridge::removeUnit()\n"},
        {"removeUnit of an attacker", [](FailureLines& t) { t.failingBridge.removeUnit(t.invader); },
         "GuiBridge::removeUnit()\n"},
        {"startPurchasing",
         [](FailureLines& t) { t.failingBridge.startPurchasing(t.purchases, t.nation(NationId::GERMANY)); },
         "GuiBridge::startPurchasing failed\n"},
        {"updatePurchasing",
         [](FailureLines& t) { t.failingBridge.updatePurchasing(t.purchases, t.nation(NationId::GERMANY)); },
         "GuiBridge::updatePurchasing failed\n"},
        {"stopPurchasing", [](FailureLines& t) { t.failingBridge.stopPurchasing(); }, "GuiBridge::stopPurchasing()\n"},
        {"startDeployment", [](FailureLines& t) { t.failingBridge.startDeployment(t.deployments); },
         "GuiBridge::startDeployment failed\n"},
        {"updateDeployment, both views", [](FailureLines& t) { t.failingBridge.updateDeployment(t.deployments); },
         "GuiBridge::updateDeployment failed\nGuiBridge::updateDeployment failed\n"},
        {"stopDeployment", [](FailureLines& t) { t.failingBridge.stopDeployment(); }, "GuiBridge::stopDeployment failed\n"},
        {"startResearch", [](FailureLines& t) { t.failingBridge.startResearch(t.nation(NationId::GERMANY), 4); },
         "GuiBridge::startResearch failed\n"},
        {"updateResearch", [](FailureLines& t) { t.failingBridge.updateResearch(2, 10); },
         "GuiBridge::updateResearch failed\n"},
        {"stopResearch",
         [](FailureLines& t) { t.failingBridge.stopResearch(t.nation(NationId::GERMANY), {TechnologyId::ROCKETS}); },
         "GuiBridge::stopResearch failed\n"},
        {"startCombatMovement", [](FailureLines& t) { t.failingBridge.startCombatMovement(t.combatMoves, 5); },
         "GuiBridge::startCombatMovement failed\n"},
        {"updateCombatMovement, all views together",
         [](FailureLines& t) { t.failingBridge.updateCombatMovement(t.combatMoves); },
         "GuiBridge::updateCombatMovement failed\n"},
        {"removeCombatMove", [](FailureLines& t) { t.failingBridge.removeCombatMove(*t.combatMove); },
         "GuiBridge::removeCombatMove failed\n"},
        {"stopCombatMovement", [](FailureLines& t) { t.failingBridge.stopCombatMovement(); },
         "GuiBridge::stopCombatMovement failed\n"},
        {"startNonCombatMovement", [](FailureLines& t) { t.failingBridge.startNonCombatMovement(); },
         "GuiBridge::startNonCombatMovement failed\n"},
        {"updateNonCombatMovement, all views together",
         [](FailureLines& t) { t.failingBridge.updateNonCombatMovement(t.nonCombatMoves); },
         "GuiBridge::updateNonCombatMovement failed\n"},
        {"removeNonCombatMove", [](FailureLines& t) { t.failingBridge.removeNonCombatMove(*t.nonCombatMove); },
         "GuiBridge::removeNonCombatMove failed\n"},
        {"stopNonCombatMovement", [](FailureLines& t) { t.failingBridge.stopNonCombatMovement(); },
         "GuiBridge::stopNonCombatMovement failed\n"},
        {"startCombat", [](FailureLines& t) { t.failingBridge.startCombat(t.flak, {TerritoryId(8)}); },
         "GuiBridge::startCombat failed\n"},
        {"startCombat with rockets",
         [](FailureLines& t) { t.failingBridge.startCombat(t.flak, t.rockets, {TerritoryId(8)}); },
         "GuiBridge::startCombat failed\n"},
        {"updateCombat", [](FailureLines& t) { t.failingBridge.updateCombat({}); }, "GuiBridge::updateCombat failed\n"},
        {"stopCombat", [](FailureLines& t) { t.failingBridge.stopCombat(); }, "GuiBridge::stopCombat failed\n"},
        {"startLandBattle", [](FailureLines& t) { t.failingBridge.startLandBattle(t.land); },
         "GuiBridge::startLandBattle failed\n"},
        {"updateLandBattle, each view", [](FailureLines& t) { t.failingBridge.updateLandBattle(t.land); },
         "GuiBridge::updateLandBattle failed\nGuiBridge::updateLandBattle failed\nGuiBridge::updateLandBattle failed\n"},
        {"stopLandBattle", [](FailureLines& t) { t.failingBridge.stopLandBattle(t.land); },
         "GuiBridge::stopLandBattle failed\n"},
        {"startSeaBattle", [](FailureLines& t) { t.failingBridge.startSeaBattle(t.sea); },
         "GuiBridge::startSeaBattle failed\n"},
        {"updateSeaBattle, each view", [](FailureLines& t) { t.failingBridge.updateSeaBattle(t.sea); },
         "GuiBridge::updateSeaBattle failed\nGuiBridge::updateSeaBattle failed\nGuiBridge::updateSeaBattle failed\n"},
        {"stopSeaBattle", [](FailureLines& t) { t.failingBridge.stopSeaBattle(t.sea); },
         "GuiBridge::stopSeaBattle failed\n"},
        {"startRaidBattle", [](FailureLines& t) { t.failingBridge.startRaidBattle(t.raid); },
         "GuiBridge::startRaidBattle failed\n"},
        {"updateRaidBattle", [](FailureLines& t) { t.failingBridge.updateRaidBattle(t.raid); },
         "GuiBridge::updateRaidBattle failed\n"},
        {"stopRaidBattle", [](FailureLines& t) { t.failingBridge.stopRaidBattle(t.raid); },
         "GuiBridge::stopRaidBattle failed\n"},
    };
    // Taken once, before the first row, and compared after each row. A row that changed the model
    // would therefore make the rows after it fail as well; the first one reported is the one to
    // look at.
    const std::string before = snapshot();
    for (const FailureCase& row : cases) {
        // Adds the row's name to a failure message, since the checks below are the same source
        // lines for the whole table.
        SCOPED_TRACE(row.method);
        // Capturing starts anew for each row, so the lines of one call are not mixed with those of
        // another. Reading the text ends the capture, which has to happen before the next one
        // starts.
        testing::internal::CaptureStderr();
        // Has to return normally. An exception that got past the bridge would end the test here
        // and skip the remaining rows.
        row.call(*this);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.lines);
        EXPECT_EQ(snapshot(), before);
    }
}

// A method of several views with its n-th delivery failing: the line is written once, and either
// each view is guarded by itself (the others still go out) or all together (the call ends there).
enum class Guard { EACH, TOGETHER };

// The number of the failing delivery counts from 1. The method text must start with the method's
// name followed by a comma, because the expected line is cut out of it. The bridge is a parameter,
// as each row is run on two of them.
struct PartialCase {
    const char* method;
    std::function<void(FailureLines&, GuiBridge&)> call;
    int failing;
    Guard guard;
};

TEST_F(FailureLines, ANthFailedViewOfAMethodCostsWhatItsGuardSays)
{
    // The combat movement row fails at 2 because the neutrality cost goes out first; that view
    // remains delivered. Noncombat movement has no such leading view, so its first move is
    // delivery 1 and nothing at all gets out.
    const PartialCase cases[] = {
        {"updateDeployment, the placements", [](FailureLines& t, GuiBridge& b) { b.updateDeployment(t.deployments); },
         1, Guard::EACH},
        {"updateLandBattle, the phase", [](FailureLines& t, GuiBridge& b) { b.updateLandBattle(t.land); }, 1,
         Guard::EACH},
        {"updateSeaBattle, the attackers", [](FailureLines& t, GuiBridge& b) { b.updateSeaBattle(t.sea); }, 2,
         Guard::EACH},
        {"updateCombatMovement, the first move",
         [](FailureLines& t, GuiBridge& b) { b.updateCombatMovement(t.combatMoves); }, 2, Guard::TOGETHER},
        {"updateNonCombatMovement, the first move",
         [](FailureLines& t, GuiBridge& b) { b.updateNonCombatMovement(t.nonCombatMoves); }, 1, Guard::TOGETHER},
    };
    for (const PartialCase& row : cases) {
        SCOPED_TRACE(row.method);
        // Fails nothing and records what a complete call delivers. The expectation is derived from
        // this run, so the rows need no view texts.
        FailingDelivery all([](int) { return false; });
        GuiBridge working(all);
        row.call(*this, working);
        std::vector<std::string> expected = all.delivered;
        // Demands a view behind the failing one, as otherwise the two guards could not be told
        // apart: with two views and the second failing, both would leave just the first. It also
        // keeps the erase below within the list.
        ASSERT_GT(expected.size(), static_cast<size_t>(row.failing)) << "a view after the failing one";
        // With three views and the second failing, EACH leaves the first and the third, while
        // TOGETHER leaves the first alone.
        if (row.guard == Guard::EACH)
            expected.erase(expected.begin() + (row.failing - 1));
        else
            expected.resize(row.failing - 1);

        // Fails exactly one delivery and lets later ones through, so a view missing after it is
        // missing because the method stopped.
        FailingDelivery nth([&](int call) { return call == row.failing; });
        GuiBridge failing(nth);
        testing::internal::CaptureStderr();
        // The second run can be compared with the first because the update calls do not clear the
        // change marks in the books; the same moves are due again.
        row.call(*this, failing);
        // Takes the text up to the comma: "updateSeaBattle, the attackers" gives
        // "GuiBridge::updateSeaBattle failed". A method whose line has another form, such as
        // setTurn, would not fit this table.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("GuiBridge::") +
                                                              std::string(row.method).substr(0, std::string(row.method).find(',')) +
                                                              " failed\n");
        EXPECT_EQ(nth.delivered, expected);
    }
}

// The two delivery primitives have no guard: their caller sees the failure.
TEST_F(FailureLines, TheSendPrimitivesPassTheFailureOn)
{
    // Surrounds both calls, to show that neither writes a line of its own before the exception
    // leaves it.
    testing::internal::CaptureStderr();
    // Making the request delivers nothing; the exception comes from handing it to the delivery. A
    // caller of these two methods has to be ready to catch it.
    EXPECT_THROW(failingBridge.broadcast(failingBridge.makeOpenView(model)), lost_connection);
    EXPECT_THROW(failingBridge.send(*first, failingBridge.makeOpenView(model)), lost_connection);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
