// The game window view as the program has it, fed by the client's dispatch: the real map and
// tool bar, recording phase controllers.

#include "client/views/ViewRequestDispatcher.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GameWindowView.h"
#include "gui/tools/ToolBar.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/app/RecordingGameParts.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/GuiCore.h"
#include "tests/support/RequestScript.h"
#include "tests/support/ServerScript.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/testing/WindowDump.h"
#include "gui/map/GameScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using test::CallLog;

namespace {

// The id that send puts into a view's document, by which the dispatcher picks the call to make on
// the GUI.
constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t CLOSE_VIEW = 27;
constexpr uint32_t START_COMBAT_MOVEMENT = 126;
constexpr uint32_t STOP_COMBAT_MOVEMENT = 30;
constexpr uint32_t START_NON_COMBAT_MOVEMENT = 31;
constexpr uint32_t STOP_NON_COMBAT_MOVEMENT = 32;
constexpr uint32_t START_COMBAT = 144;
constexpr uint32_t UPDATE_COMBAT = 145;
constexpr uint32_t STOP_COMBAT = 37;
constexpr uint32_t START_GAME = 33;
constexpr uint32_t UPDATE_TURN = 25;

// Bodies of the start views: NEUTRAL_COST goes with START_COMBAT_MOVEMENT and KILLS with
// START_COMBAT, while START_NON_COMBAT_MOVEMENT is sent without a body.
const std::string NEUTRAL_COST = "<uint32>30</uint32><uint32>6</uint32>";
const std::string KILLS = "<uint32>2</uint32><uint32>0</uint32><BattleSites/>";

// Feeds view documents through a real dispatcher into the GUI core and reads the outcome from the
// view, the log of the recording parts and the window dump. The usual order is send, a check of
// what has left the view at once, then nextPass and a check of what has been freed.
class GameWindowViewTest : public ::testing::Test {
protected:
    // Done in the constructor and not in SetUp, because the served fixture replaces SetUp without
    // calling this one.
    GameWindowViewTest() { maptest::loadMapData(); }
    void SetUp() override { start(); }
    // With a scripted server the core is connected to it.
    void start()
    {
        parts->realWindow = true;
        if (server) {
            // The first name is that of a program that does not exist, so connectLocal can succeed
            // only if the scripted server already holds the port Zel-Server.
            core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts);
            ASSERT_TRUE(core.gui->connectLocal());
        } else {
            core.start(GuiInterface::Programs(), parts);
        }
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(*core.gui);
    }
    void send(uint32_t id, const std::string& body = "")
    {
        // Parsing and dispatching happen inside this call, with no connection in between, so the
        // effects of the view can be checked as soon as send returns.
        dispatcher->dispatchDocument(*parseText(documents::view(id, body)), client::ViewRequestDispatcher::Origin::SERVER);
    }
    void openView()
    {
        std::string territories;
        for (const maptest::Territory& t : maptest::standardTerritories())
            territories += maptest::territoryElement(t);
        send(OPEN_VIEW, "<UnitList></UnitList><TerritoryList>" + territories + "</TerritoryList>");
        // A failed ASSERT leaves only this helper; the calling test would go on with a null view.
        ASSERT_NE(view(), nullptr);
    }
    GameWindow& window() { return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()); }
    GameWindowView* view() { return window().getView(); }
    // Usable only while a view is open, since it dereferences both the view and its bar.
    ToolBar& bar() { return *view()->getToolBar(); }
    // The wait loop's next pass, where what was left to free goes.
    void nextPass() { core.process.wait(); }
    CallLog& log() { return parts->log; }

    // The display service until it is quiet, then the game window's input.
    void settle()
    {
        for (int pass = 0; pass < 50; ++pass)
            ui::serviceDisplay();
        core.gui->getGameWindow()->handleInput();
    }
    std::string dump() const { return ui::testing::dumpWindows(core.gui->getGameScreen()->getScreen()); }
    void click(const std::string& text)
    {
        // The first settle brings the window up to date, so that the dump gives the gadget's
        // present box. The pointer is moved to the middle of that box before the button goes down,
        // and the last settle lets the window handle the click.
        settle();
        const auto box = test::findInDump(dump(), "", text);
        ASSERT_TRUE(box) << dump();
        auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
        const int x = box->left + box->width / 2;
        const int y = box->top + box->height / 2;
        backend->inject({display::RawEvent::Kind::Move, x, y});
        backend->inject({display::RawEvent::Kind::ButtonDown, x, y, 1});
        backend->inject({display::RawEvent::Kind::ButtonUp, x, y, 1});
        settle();
    }
    // Ends the connection and the core: the server's code.
    int serverResult()
    {
        // The dispatcher was made on the GUI, so it goes first. Resetting the GUI ends the
        // connection, which has to happen before the script is asked for its code.
        dispatcher.reset();
        core.gui.reset();
        return server->result();
    }

    Watchdog watchdog;
    // Null in tests without a script, which makes start() leave the core unconnected. Members are
    // destroyed in reverse order, so the dispatcher goes before the core it refers to, and the
    // server goes after both.
    std::unique_ptr<test::ServerScript> server;
    test::GuiCore core;
    std::shared_ptr<test::RecordingGameParts> parts = std::make_shared<test::RecordingGameParts>();
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

} // namespace

TEST_F(GameWindowViewTest, TheProgramsPartsShowTheMapBesideTheToolBar)
{
    openView();
    EXPECT_NE(view()->getGameMap(), nullptr);
    EXPECT_NE(view()->getToolBar(), nullptr);
    EXPECT_EQ(window().getGameMap(), view()->getGameMap());
    EXPECT_EQ(window().getToolBar(), view()->getToolBar());
}

// A new controller is made before the old one is retired; the old one is freed on the next pass.
TEST_F(GameWindowViewTest, AStartViewReplacesTheControllerOfItsSlot)
{
    struct Case {
        const char* name;
        uint32_t first;
        uint32_t second;
        std::string body;
    };
    const Case cases[] = {
        {"two combat movements", START_COMBAT_MOVEMENT, START_COMBAT_MOVEMENT, NEUTRAL_COST},
        {"non-combat movement after combat movement", START_COMBAT_MOVEMENT, START_NON_COMBAT_MOVEMENT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        openView();
        send(c.first, NEUTRAL_COST);
        // Kept only to compare addresses. The old controller lives until nextPass, so the new one
        // cannot have been given the same address.
        const PhaseController* first = view()->getMoveController();
        send(c.second, c.body);
        ASSERT_NE(view()->getMoveController(), nullptr);
        EXPECT_NE(view()->getMoveController(), first);
        EXPECT_TRUE(view()->getMoveController() && !view()->getMoveController()->isRetired());
        nextPass();
        // Log entries read as a name, a point and an event: move1.made gives move1. Taking the
        // names from the first two entries spares the test from knowing the numbers, which differ
        // from round to round.
        const std::string firstName = log().front().substr(0, log().front().find('.'));
        const std::string secondName = log()[1].substr(0, log()[1].find('.'));
        EXPECT_EQ(log(), (CallLog{firstName + ".made", secondName + ".made", firstName + ".retired",
                                  firstName + ".destroyed"}));
        // The view has to close before the next round, because openView keeps a view that is
        // already open. The pass then frees this round's controller, so its last entries come
        // before the log is cleared.
        send(CLOSE_VIEW);
        nextPass();
    }
}

TEST_F(GameWindowViewTest, AStopViewRetiresItsControllerAndFreesItAfterTheHandler)
{
    openView();
    struct Case {
        uint32_t start;
        std::string startBody;
        uint32_t stop;
        // The getter of the slot that the controller goes into. Both movements share one slot and
        // combat has its own, so a combat controller can stand beside a movement's.
        PhaseController* (GameWindowView::*slot)() const noexcept;
    };
    const Case cases[] = {
        {START_COMBAT_MOVEMENT, NEUTRAL_COST, STOP_COMBAT_MOVEMENT, &GameWindowView::getMoveController},
        {START_NON_COMBAT_MOVEMENT, "", STOP_NON_COMBAT_MOVEMENT, &GameWindowView::getMoveController},
        {START_COMBAT, KILLS, STOP_COMBAT, &GameWindowView::getBattleSiteController},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        log().clear();
        send(c.start, c.startBody);
        ASSERT_NE((view()->*c.slot)(), nullptr);
        const std::string name = log().front().substr(0, log().front().find('.'));
        send(c.stop);
        // The slot is empty as soon as send returns, yet the object is only retired. A stop can
        // arrive while one of the controller's own handlers is running, and freeing it there would
        // pull the object from under that handler.
        EXPECT_EQ((view()->*c.slot)(), nullptr);
        EXPECT_EQ(log(), (CallLog{name + ".made", name + ".retired"})) << "not yet freed";
        nextPass();
        EXPECT_EQ(log().back(), name + ".destroyed");
        EXPECT_EQ(bar().getReport(), nullptr);
    }
}

TEST_F(GameWindowViewTest, StopCombatWithoutItsStartOnlyTakesOutTheReport)
{
    openView();
    send(START_COMBAT_MOVEMENT, NEUTRAL_COST);
    send(STOP_COMBAT_MOVEMENT);
    nextPass();
    log().clear();
    send(START_COMBAT_MOVEMENT, NEUTRAL_COST);
    ASSERT_NE(bar().getReport(), nullptr);
    const PhaseController* move = view()->getMoveController();
    // Cleared after the second start, so that its entry does not count and an empty log later
    // shows that no controller was made, retired or freed.
    log().clear();
    // The report in the bar comes from the movement here, and it still goes, while the movement's
    // controller stays in its slot.
    send(STOP_COMBAT);
    nextPass();
    EXPECT_EQ(bar().getReport(), nullptr);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(view()->getMoveController(), move);
    EXPECT_EQ(view()->getBattleSiteController(), nullptr);
}

TEST_F(GameWindowViewTest, UpdateCombatLeavesTheCombatReportAsItIs)
{
    openView();
    send(START_COMBAT, KILLS);
    const auto report = bar().getReport();
    ASSERT_NE(report, nullptr);
    send(UPDATE_COMBAT, "<BattleSites/>");
    EXPECT_EQ(bar().getReport(), report);
}

// The closing view comes while a handler of the view's own may run: the controllers are retired
// at once, and they, the map and the bar go on the next pass.
TEST_F(GameWindowViewTest, ClosingTheViewFreesTheControllersMapAndBarAfterTheHandler)
{
    openView();
    send(START_COMBAT_MOVEMENT, NEUTRAL_COST);
    send(START_COMBAT, KILLS);
    // Weak pointers watch the map and the bar without prolonging their lives; a shared one would
    // keep expired() from ever becoming true.
    const std::weak_ptr<ReActionObject> map = view()->getGameMap()->shared_from_this();
    const std::weak_ptr<ReActionObject> toolBar = bar().shared_from_this();
    log().clear();
    send(CLOSE_VIEW);
    EXPECT_EQ(view(), nullptr);
    // The battle site controller is retired before the move controller although it was made after
    // it, and the next pass frees them in that same order.
    EXPECT_EQ(log(), (CallLog{"sites2.retired", "move1.retired"}));
    EXPECT_FALSE(map.expired());
    EXPECT_FALSE(toolBar.expired());
    nextPass();
    EXPECT_EQ(log(), (CallLog{"sites2.retired", "move1.retired", "sites2.destroyed", "move1.destroyed"}));
    EXPECT_TRUE(map.expired());
    EXPECT_TRUE(toolBar.expired());
}

TEST_F(GameWindowViewTest, WithoutControllersThePhasesStillReachTheMapAndTheBar)
{
    // The parts now supply no controller, so a start leaves its slot empty and a stop finds
    // nothing to retire. For the later phases the check is that no send throws.
    parts->noControllers = true;
    openView();
    send(START_COMBAT_MOVEMENT, NEUTRAL_COST);
    EXPECT_EQ(view()->getMoveController(), nullptr);
    EXPECT_NE(bar().getReport(), nullptr);
    send(STOP_COMBAT_MOVEMENT);
    EXPECT_EQ(bar().getReport(), nullptr);
    send(START_COMBAT, KILLS);
    send(STOP_COMBAT);
    send(START_NON_COMBAT_MOVEMENT);
    send(STOP_NON_COMBAT_MOVEMENT);
    send(CLOSE_VIEW);
    nextPass();
    EXPECT_TRUE(log().empty());
}

// The dialog is made with the view and ends with the start of the game; a second start only
// resets the map's markers.
TEST_F(GameWindowViewTest, TheStartOfTheGameEndsTheWaitingDialog)
{
    // Set before openView, the moment at which the dialog is made.
    parts->waitingDialogs = true;
    openView();
    EXPECT_NE(view()->getWaitingDialog(), nullptr);
    EXPECT_EQ(log(), CallLog{"waiting.made"});
    send(START_GAME);
    EXPECT_EQ(view()->getWaitingDialog(), nullptr);
    nextPass();
    EXPECT_EQ(log(), (CallLog{"waiting.made", "waiting.destroyed"}));
    // This start finds no dialog any more, so the log must stay as it was.
    send(START_GAME);
    nextPass();
    EXPECT_EQ(log(), (CallLog{"waiting.made", "waiting.destroyed"}));
    EXPECT_TRUE(window().isViewOpen());
}

TEST_F(GameWindowViewTest, ClosingTheViewBeforeTheGameStartsEndsTheWaitingDialog)
{
    parts->waitingDialogs = true;
    openView();
    // No START_GAME has come, so closing is what has to end the dialog, and exactly once.
    send(CLOSE_VIEW);
    nextPass();
    EXPECT_EQ(log(), (CallLog{"waiting.made", "waiting.destroyed"}));
}

// A client playing Germany (nation 1), joined at a scripted server that takes only the join.
class GameWindowViewServedTest : public GameWindowViewTest {
protected:
    // The order matters: the server must hold its port before start() connects, and the join comes
    // before any turn, so that nation 1 already counts as local when its turn arrives.
    void SetUp() override
    {
        server = std::make_unique<test::ServerScript>("Zel-Server", [](test::PortServer& port) {
            return test::serveRequests(port, {{"<NationList><NationId>1</NationId></NationList></Zel>", 46}});
        });
        ASSERT_TRUE(server->claimed());
        start();
        ASSERT_TRUE(window().joinGame({NationId(1)}));
        openView();
    }
    void turn(uint32_t nation, uint32_t action)
    {
        // The document holds the action before the nation, the reverse of the parameters. The
        // settle after it draws the new text, so that dump() shows it.
        send(UPDATE_TURN, "<ActionId>" + std::to_string(action) + "</ActionId><NationId>" + std::to_string(nation)
                              + "</NationId>");
        settle();
    }
};

TEST_F(GameWindowViewServedTest, TheTurnsOfTheLocalNationMakeTheMapInteractiveAndNameThePhase)
{
    turn(1, 4);
    EXPECT_TRUE(view()->isInteractive());
    EXPECT_NE(dump().find("Germany"), std::string::npos) << dump();
    EXPECT_NE(dump().find("Combat Movement"), std::string::npos) << dump();
    turn(4, 4);
    EXPECT_FALSE(view()->isInteractive()) << "the U.K.'s turn";
    // Action 9 has no phase text, yet the map becomes interactive again because nation 1 is local.
    // The text of the earlier phase must be gone as well.
    turn(1, 9);
    EXPECT_TRUE(view()->isInteractive());
    EXPECT_NE(dump().find("*NULL*"), std::string::npos) << dump();
    EXPECT_EQ(dump().find("Combat Movement"), std::string::npos);
    EXPECT_EQ(serverResult(), 0);
}

// The server takes nothing after the join: a request would fail its script.
TEST_F(GameWindowViewServedTest, EndActionWhileEndingIsDisabledSendsNothing)
{
    // The turn belongs to the local nation, so it is the disabled ending, and not a foreign turn,
    // that has to stop the click.
    turn(1, 4);
    core.gui->setEndActionEnabled(false);
    click("End Action");
    EXPECT_EQ(serverResult(), 0);
}
