// The battle-site and placement controllers as the program makes them: the game window view of
// the standard parts, fed by the client's dispatch, against a scripted server that takes exactly
// the requests listed, in order, and fails on any other.

#include "client/views/ViewRequestDispatcher.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GameWindowView.h"
#include "gui/tools/PhaseController.h"
#include "gui/map/DeployedMarker.h"
#include "gui/map/DeployedMarkerChosenMessage.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/toolkit/Location.h"
#include "gui/tools/ToolBar.h"
#include "gui/tools/ToolBarDeploymentChooser.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/GuiCore.h"
#include "tests/support/RequestScript.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t START_COMBAT = 144;
constexpr uint32_t STOP_COMBAT = 37;
constexpr uint32_t UPDATE_DEPLOYED_UNITS = 81;
constexpr uint32_t START_UNIT_DEPLOYMENT = 83;
constexpr uint32_t UPDATE_DEPLOYABLE_UNITS = 86;
constexpr uint32_t STOP_UNIT_DEPLOYMENT = 106;
constexpr uint32_t LAND = 1;

const std::string NO_KILLS = "<uint32>0</uint32><uint32>0</uint32><BattleSites/>";

// The countdown n-- sits behind the type test, so land territories alone use it up. With n = 1 the
// first land territory fails the test and lowers n to 0, and the second is returned. The result is
// 0 when the standard map has too few.
uint32_t landTerritory(size_t n)
{
    for (const maptest::Territory& t : maptest::standardTerritories())
        if (t.type == LAND && n-- == 0)
            return t.id;
    return 0;
}

// number("TerritoryId", 5) gives <TerritoryId>5</TerritoryId>, with the element named in full on
// both sides.
std::string number(const char* element, uint32_t value)
{
    return "<" + std::string(element) + ">" + std::to_string(value) + "</" + element + ">";
}

class PhaseWindowTest : public ::testing::Test {
protected:
    PhaseWindowTest() { maptest::loadMapData(); }

    // The order matters: the server's name must be claimed before the core starts and connects to
    // it, and the dispatcher needs the gui the core has made. The script's function owns the
    // requests, since it outlives this call's parameter.
    void serve(std::vector<test::ExpectedRequest> requests)
    {
        server = std::make_unique<test::ServerScript>("Zel-Server",
            [requests = std::move(requests)](test::PortServer& port) { return test::serveRequests(port, requests); });
        ASSERT_TRUE(server->claimed());
        core.start({"no-such-server", "Zel-Lua", "Zel-Server"});
        ASSERT_TRUE(core.gui->connectLocal());
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(*core.gui);
        std::string territories;
        for (const maptest::Territory& t : maptest::standardTerritories())
            territories += maptest::territoryElement(t);
        // The opening view gives the window its view; until then view() is null and map() must not
        // be called.
        send(OPEN_VIEW, "<UnitList></UnitList><TerritoryList>" + territories + "</TerritoryList>");
        ASSERT_NE(view(), nullptr);
    }
    // Hands a view straight to the dispatcher as if the server had sent it, so the scripted server
    // takes no part and its list holds client requests alone.
    void send(uint32_t id, const std::string& body = "")
    {
        dispatcher->dispatchDocument(*parseText(documents::view(id, body)), client::ViewRequestDispatcher::Origin::SERVER);
    }
    GameWindowView* view() { return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()).getView(); }
    GameMap& map() { return *view()->getGameMap(); }
    // The location and the message live just for this call, so a handler may use the pointer while
    // the post runs but must not keep it.
    void chooseSpace(uint32_t territory)
    {
        const Location at{10, 10};
        Messenger::instance().post(&map(), GameSpaceChosenMessage(&map().getGameSpace(TerritoryId(territory)), &at));
    }
    // The wait loop's next pass, where retired controllers are freed.
    void nextPass() { core.process.wait(); }
    // The dispatcher refers to the gui and so goes first. The gui goes before the script's result
    // is asked for. No view or map can be reached afterwards.
    int serverResult()
    {
        dispatcher.reset();
        core.gui.reset();
        return server->result();
    }

    // Members are destroyed in reverse order, so a test that an assertion ends early still drops
    // the dispatcher before the core, and the core before the server.
    Watchdog watchdog;
    std::unique_ptr<test::ServerScript> server;
    test::GuiCore core;
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

TEST_F(PhaseWindowTest, TheCombatPhaseAsksForTheBattleOfEachClickedTerritoryUntilItStops)
{
    const uint32_t land = landTerritory(0);
    serve({{"<Id>7</Id>" + number("TerritoryId", land) + "</Zel>", 7}});
    send(START_COMBAT, NO_KILLS);
    ASSERT_NE(view()->getBattleSiteController(), nullptr);
    EXPECT_EQ(map().cursorAt(Location{200, 200}), core.gui->getCursor(0));
    // The one click that may send a request. The two after the stop come before and after the pass
    // that frees the controller, and a request from either would be one more than the script
    // lists.
    chooseSpace(land);
    send(STOP_COMBAT);
    chooseSpace(land);
    nextPass();
    chooseSpace(land);
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(PhaseWindowTest, ThePlacementPhasePlacesTheChooserFirstEntryAndRecallsUntilItStops)
{
    // Two different territories, so that the request to place and the request to recall can't be
    // mistaken for each other.
    const uint32_t land = landTerritory(0);
    const uint32_t other = landTerritory(1);
    serve({
        {"<Id>55</Id><UnitType>1</UnitType><uint32>1</uint32>" + number("TerritoryId", land) + "</Zel>", 56},
        {"<Id>56</Id><UnitType>1</UnitType><uint32>1</uint32>" + number("TerritoryId", other) + "</Zel>", 57},
    });
    send(START_UNIT_DEPLOYMENT, "<Deployable><Unit><UnitType>1</UnitType><NationId>1</NationId><uint32>3</uint32></Unit>"
                                "</Deployable>");
    ASSERT_NE(view()->getToolBar()->getDeploymentChooser(), nullptr);
    chooseSpace(land);
    // With the chooser emptied the next click has nothing to place. If it sent a second 55, the
    // script would fail, as it expects 56 next.
    send(UPDATE_DEPLOYABLE_UNITS, "<Deployable/>");
    chooseSpace(land);
    send(UPDATE_DEPLOYED_UNITS, "<Deployed><Unit><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32>"
                                "<CombatTarget>0</CombatTarget>" + number("TerritoryId", other) + "</Unit></Deployed>");
    ASSERT_EQ(map().getDeployedMarkers().size(), 1u);
    const DeployedMarkerChosenMessage marker(map().getDeployedMarkers().front().get());
    Messenger::instance().post(&map(), marker);
    // The chooser gets an entry again before the stop, so the later clicks stay silent because the
    // phase is over and not for want of a unit.
    send(UPDATE_DEPLOYABLE_UNITS, "<Deployable><Unit><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32></Unit>"
                                  "</Deployable>");
    send(STOP_UNIT_DEPLOYMENT);
    EXPECT_EQ(view()->getToolBar()->getDeploymentChooser(), nullptr);
    chooseSpace(land);
    nextPass();
    chooseSpace(land);
    EXPECT_EQ(serverResult(), 0);
}

} // namespace
