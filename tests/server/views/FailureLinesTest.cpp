#include "foundation/XmlElement.h"
#include "foundation/XmlFormatter.h"
#include "foundation/XmlWriter.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/DeploymentList.h"
#include "server/model/GameOverStats.h"
#include "server/model/PurchaseList.h"
#include "server/sequence/ActionState.h"
#include "server/views/OpenViewRequest.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Fails the deliveries that the rule picks by their number (counting from 1, both paths
// together) and keeps the documents of the others.
class FailingDelivery : public ViewDelivery {
public:
    explicit FailingDelivery(std::function<bool(int)> fails) : m_fails(std::move(fails)) {}

    void sendViewRequest(GamePlayer&, const ViewRequest& view) override { deliver(view); }
    void broadcastViewRequest(const ViewRequest& view) override { deliver(view); }

    std::vector<std::string> delivered;

private:
    void deliver(const ViewRequest& view)
    {
        if (m_fails(++m_calls))
            throw lost_connection();
        delivered.push_back(documentOf(view));
    }

    std::function<bool(int)> m_fails;
    int m_calls = 0;
};

class PlacementPhase : public ActionState {
public:
    const ActionId& actionId() const override { return ActionId::PLACE_UNITS; }
};

// The small board with a stack carrying cargo, an attacking stack, books with entries, and a
// bridge whose every delivery fails.
class FailureLines : public ViewTest {
public:
    FailureLines()
    {
        transport->addCargo(UnitType::INFANTRY, nation(NationId::UNITED_KINGDOM), 2);
        purchases.addPurchasable(UnitType::INFANTRY, 3);
        purchases.buy(UnitType::INFANTRY, 1);
        deployments.addDeployable(UnitType::ARMOR, 2, nation(NationId::GERMANY));
        deployments.deployUnit(UnitType::ARMOR, territory(49), territory(49));
    }

    // The saved form of the model.
    std::string snapshot() const
    {
        XmlWriter writer("Game");
        model.write(writer);
        auto document = XmlFormatter::format(*writer.getRoot());
        return std::string(reinterpret_cast<const char*>(document->getData()), document->getLimit());
    }

    CombatUnit* transport = model.createCombatUnit(UnitType::TRANSPORT, nation(NationId::UNITED_KINGDOM), 1, territory(7));
    InvaderUnit* invader = model.battlePlan(territory(8))->addInvader(UnitType::ARMOR, nation(NationId::GERMANY), 1, 0,
                                                                      CombatTarget::TERRITORY);
    PurchaseList purchases;
    DeploymentList deployments;
    PlacementPhase placement;
    FailingDelivery failing{[](int) { return true; }};
    GuiBridge failingBridge{failing};
};

struct FailureCase {
    const char* method;
    std::function<void(FailureLines&)> call;
    std::string lines;
};

TEST_F(FailureLines, EachMethodWritesItsLineAndLeavesTheModelAlone)
{
    const std::string openView = "GuiBridge::openView failed\n";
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
    };
    const std::string before = snapshot();
    for (const FailureCase& row : cases) {
        SCOPED_TRACE(row.method);
        testing::internal::CaptureStderr();
        row.call(*this);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.lines);
        EXPECT_EQ(snapshot(), before);
    }
}

// The units still to place go out even when the placements could not.
TEST_F(FailureLines, AFailedPlacementViewStillLetsTheUnitsToPlaceGoOut)
{
    FailingDelivery firstFails([](int call) { return call == 1; });
    GuiBridge bridge(firstFails);
    testing::internal::CaptureStderr();
    bridge.updateDeployment(deployments);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GuiBridge::updateDeployment failed\n");
    EXPECT_EQ(firstFails.delivered, std::vector<std::string>{viewDocument(
                                        "<Id>86</Id><Deployable><Unit><UnitType>2</UnitType><NationId>1</NationId>"
                                        "<uint32>1</uint32></Unit></Deployable>")});
}

// The two delivery primitives have no guard: their caller sees the failure.
TEST_F(FailureLines, TheSendPrimitivesPassTheFailureOn)
{
    testing::internal::CaptureStderr();
    EXPECT_THROW(failingBridge.broadcast(failingBridge.makeOpenView(model)), lost_connection);
    EXPECT_THROW(failingBridge.send(*first, failingBridge.makeOpenView(model)), lost_connection);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
