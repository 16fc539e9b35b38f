// The views of a game reach the game window, the boards and the dialogs of the core through the
// client's dispatch table; the parts are recording stand-ins.

#include "client/views/ViewRequestDispatcher.h"
#include "foundation/xml/xml_read_error.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/app/RecordingGameParts.h"
#include "tests/support/GuiCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using test::CallLog;

namespace {

// OPEN_VIEW and SHUTDOWN are not in GAME_VIEWS, since both act without an open view. CLOSE_VIEW
// and REFRESH are, since both do nothing until one is open.
constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t CLOSE_VIEW = 27;
constexpr uint32_t REFRESH = 1;
constexpr uint32_t SHUTDOWN = 42;

// The Allies have won by taking the capitals.
const std::string GAME_OVER = "<TeamId>2</TeamId><VerdictId>1</VerdictId>";

// Every view of a game that needs a view open and nothing held.
const uint32_t GAME_VIEWS[] = {1,  24,  25,  27,  30,  31,  32,  33,  34,  35,  37,  39,  47,  52,  61,  71,  73,
                               74, 75,  76,  77,  80,  81,  83,  85,  86,  103, 105, 106, 116, 117, 118, 123, 124,
                               125, 126, 127, 129, 130, 131, 136, 137, 138, 139, 140, 142, 143, 144, 145};

// The core with recording parts and the dispatch of the connection.
struct Game {
    // The order matters: core.start() gets the recording parts, and only then is the dispatcher
    // built on the interface in core.gui.
    Game()
        : parts(std::make_shared<test::RecordingGameParts>())
    {
        core.start(GuiInterface::Programs(), parts);
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(*core.gui);
    }
    // Dispatches within the call, so an error in reading the body reaches the test as an
    // exception. The origin matters for view 28, which the client posts itself.
    void send(uint32_t id, const std::string& body = "",
              client::ViewRequestDispatcher::Origin origin = client::ViewRequestDispatcher::Origin::SERVER)
    {
        dispatcher->dispatchDocument(*parseText(documents::view(id, body)), origin);
    }

    // Members go in reverse order, so the dispatcher, built on the interface, is destroyed before
    // the core.
    test::GuiCore core;
    std::shared_ptr<test::RecordingGameParts> parts;
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

class ViewDispatchTest : public ::testing::Test {
protected:
    void send(uint32_t id, const std::string& body = "") { m_game.send(id, body); }
    // Drops the "window.openView" entry so that a test can compare the whole log with its own
    // calls. Tests about the opening itself send OPEN_VIEW directly.
    void openView()
    {
        send(OPEN_VIEW);
        log().clear();
    }
    CallLog& log() { return m_game.parts->log; }
    // Matches a whole entry but tells neither its place nor how often it came. Where order or
    // silence counts, tests compare log() itself.
    bool logged(const std::string& call) const
    {
        const CallLog& calls = m_game.parts->log;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    GuiInterface& gui() { return *m_game.core.gui; }

    Game m_game;
    // These two are references into m_game, so they must stay declared after it.
    test::GuiCore& m_core = m_game.core;
    std::shared_ptr<test::RecordingGameParts>& m_parts = m_game.parts;
};

} // namespace

TEST_F(ViewDispatchTest, GameViewsBeforeTheViewOpensAndUnknownIdsChangeNothing)
{
    // The bodies are empty, yet nothing may throw here: view 34 cannot be read without its body
    // once a view is open, so the check for an open view has to come before the reading.
    for (uint32_t id : GAME_VIEWS) {
        SCOPED_TRACE(id);
        send(id);
        EXPECT_TRUE(log().empty());
    }
    openView();
    // With the view open, silence can only mean that the id has no entry. The ids lie below,
    // between and just above those of GAME_VIEWS, whose ends are 1 and 145.
    for (uint32_t id : {0u, 2u, 26u, 146u})
        send(id);
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(m_core.process.isDone());
}

TEST(ViewDispatchShutdownTest, TheShutdownEndsTheProgramWithAndWithoutAView)
{
    for (bool withView : {false, true}) {
        SCOPED_TRACE(withView);
        // Each round needs a Game of its own, because the process of the last one is already done.
        Game game;
        if (withView)
            game.send(OPEN_VIEW);
        game.send(SHUTDOWN);
        EXPECT_TRUE(game.core.process.isDone());
        // Has to return by itself as the process is done; a loop that waited for more would hang
        // the test.
        game.core.gui->runMainLoop();
    }
}

TEST_F(ViewDispatchTest, ASecondOpenViewIsIgnored)
{
    send(OPEN_VIEW);
    send(OPEN_VIEW);
    EXPECT_EQ(log(), CallLog{"window.openView"});
    EXPECT_TRUE(gui().isViewOpen());
}

TEST_F(ViewDispatchTest, AViewThatFailsToOpenLeavesTheFlagDown)
{
    m_parts->failOpen = true;
    EXPECT_ANY_THROW(send(OPEN_VIEW));
    // A flag left up by the failed opening would make the retry below count as a second open view
    // and be ignored.
    EXPECT_FALSE(gui().isViewOpen());
    m_parts->failOpen = false;
    send(OPEN_VIEW);
    EXPECT_TRUE(gui().isViewOpen());
}

// A game over that ends after its Id names no winner: it cannot be read, and nothing shows.
TEST_F(ViewDispatchTest, AGameOverWithoutItsBodyIsDropped)
{
    openView();
    EXPECT_THROW(send(34), xml_read_error);
    EXPECT_TRUE(log().empty());
    // The window runs inside send(), so both its start and its return are logged by the next line.
    // It also shows that the dispatcher still works after the exception.
    send(34, GAME_OVER);
    EXPECT_EQ(log(), (CallLog{"gameOver.run", "gameOver.returned"})) << "a whole one shows";
}

// With the view open the notice comes; a process told to end closes it at once.
TEST_F(ViewDispatchTest, TheScreenModeStaysWhileAViewIsOpen)
{
    openView();
    const ReActionWindow* window = gui().getGameWindow();
    m_core.process.setDone();
    // Sent as the client's own, because a change from the server is dropped anyway and the test
    // would then pass without reaching the check for an open view.
    m_game.send(28, "<uint32>281543256</uint32><uint32>1024</uint32><uint32>768</uint32><uint32>24</uint32><boolean>0</boolean>",
                client::ViewRequestDispatcher::Origin::CLIENT);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(gui().getGameWindow(), window);
    EXPECT_EQ(gui().getGameScreen()->getWidth(), 800u);
}

TEST_F(ViewDispatchTest, EveryForwardedViewReachesItsWindowEntry)
{
    const struct {
        uint32_t id;
        const char* entry;
    } rows[] = {
        {25, "updateTurn"},          {30, "stopCombatMovement"},    {31, "startNonCombatMovement"},
        {32, "stopNonCombatMovement"}, {33, "startGame"},           {35, "updateView"},
        {37, "stopCombat"},          {39, "removeUnitMove"},        {71, "addUnit"},
        {81, "updateDeployedUnits"}, {83, "startUnitDeployment"},   {86, "updateDeployableUnits"},
        {103, "updateUnit"},         {105, "removeUnit"},           {106, "stopUnitDeployment"},
        {116, "updateNonCombatMove"}, {117, "addNonCombatMove"},    {118, "addCombatMove"},
        {125, "updateCombatMove"},   {126, "startCombatMovement"},  {127, "updateCombatMovement"},
        {129, "updateTerritory"},    {142, "addChatText"},          {144, "startCombat"},
        {145, "updateCombat"},       {1, "refresh"},
    };
    openView();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        // Cleared for each row, so that an entry of an earlier row cannot satisfy this one.
        log().clear();
        send(row.id);
        // The whole name has to match, which keeps pairs such as updateCombatMove (125) and
        // updateCombatMovement (127) apart.
        EXPECT_TRUE(logged(std::string("window.") + row.entry));
    }
}

TEST_F(ViewDispatchTest, TheCloseOfTheViewEndsEveryHeldWindow)
{
    openView();
    // These four views create the summary, the research, the purchasing and the land board, one
    // for each hide expected below.
    send(139);
    send(136);
    send(73);
    send(75);
    send(REFRESH);
    log().clear();
    send(CLOSE_VIEW);
    for (const char* call : {"window.closeView", "summary.hide", "research.hide", "purchasing.hide", "land.hide"})
        EXPECT_TRUE(logged(call)) << call;
    EXPECT_FALSE(gui().isViewOpen());
    // The close hides the windows at once, but their destruction is looked for only after a wait,
    // so a hidden window may outlive the call that dropped it.
    m_core.process.wait();
    for (const char* call : {"summary.destroyed", "research.destroyed", "purchasing.destroyed", "land.destroyed"})
        EXPECT_TRUE(logged(call)) << call;
    log().clear();
    send(71);
    EXPECT_TRUE(log().empty()) << "views of the closed game are dropped";
    send(OPEN_VIEW);
    EXPECT_EQ(log(), CallLog{"window.openView"});
}

TEST_F(ViewDispatchTest, TheEndOfTheConnectionClosesTheView)
{
    gui().postClientConnected();
    openView();
    send(139);
    // No CLOSE_VIEW is sent and no wait is served: the end of the connection has to close the view
    // within this call.
    gui().postClientDisconnected();
    EXPECT_TRUE(logged("window.closeView"));
    EXPECT_TRUE(logged("summary.hide"));
    EXPECT_FALSE(gui().isViewOpen());
    log().clear();
    send(OPEN_VIEW);
    EXPECT_EQ(log(), CallLog{"window.openView"}) << "the next game's view opens";
}

TEST_F(ViewDispatchTest, TheResearchEndsWithADiscoveryOnlyForNewTechnologies)
{
    const struct {
        const char* what;
        std::string body;
        bool discovery;
    } rows[] = {
        {"empty list", "<NationId>1</NationId><TechnologyList/>", false},
        {"one technology", "<NationId>1</NationId><TechnologyList><TechnologyId>2</TechnologyId></TechnologyList>", true},
    };
    openView();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // View 138 ends the research, so each round has to start a new one.
        send(136);
        log().clear();
        send(138, row.body);
        EXPECT_TRUE(logged("research.hide"));
        // The count of technologies decides: the empty list only hides the research, while the
        // list holding the id 2 also runs the discovery.
        EXPECT_EQ(logged("discovery.run"), row.discovery);
        m_core.process.wait();
        EXPECT_TRUE(logged("research.destroyed"));
    }
    log().clear();
    send(137);
    EXPECT_TRUE(log().empty()) << "no research window is left";
}

TEST_F(ViewDispatchTest, BattleViewsFindTheBoardOfTheFirstStart)
{
    openView();
    send(47);
    EXPECT_TRUE(log().empty()) << "a stop without a board does nothing";
    send(75);
    // The board is made and started before the window is told of the battle.
    EXPECT_EQ(log(), (CallLog{"land.made 0", "land.startLandBattle", "window.startLandBattle"}));
    log().clear();
    send(75);
    // View 123 starts a sea battle. It is ignored as well, because one board at most is held,
    // whatever its kind.
    send(123);
    EXPECT_TRUE(log().empty()) << "the first board stays";
    send(130);
    EXPECT_EQ(log(), CallLog{"land.updateLandBattle"});
    log().clear();
    send(47);
    EXPECT_EQ(log(), (CallLog{"land.hide", "window.stopLandBattle"}));
    log().clear();
    send(131);
    EXPECT_TRUE(log().empty());
}

// The battle ends on the screen although its view is broken.
TEST_F(ViewDispatchTest, ABrokenBattleStopStillEndsTheBattle)
{
    const struct {
        uint32_t start;
        uint32_t stop;
        const char* kind;
        const char* entry;
    } rows[] = {
        {75, 47, "land", "window.stopLandBattle"},
        {123, 52, "sea", "window.stopSeaBattle"},
        {143, 61, "raid", "window.stopRaidBattle"},
    };
    openView();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        send(row.start);
        log().clear();
        // "land" is not a number, so reading the territory throws. The board must be hidden and
        // the window told all the same, and the error must still reach the caller.
        EXPECT_ANY_THROW(send(row.stop, "<TerritoryId>land</TerritoryId>"));
        EXPECT_EQ(log(), (CallLog{std::string(row.kind) + ".hide", row.entry}));
        log().clear();
        // A start is ignored while a board is held, so any entry here proves that the broken stop
        // let go of the old one.
        send(row.start);
        EXPECT_FALSE(log().empty()) << "no board is held any more";
        // Ends the new board with a readable stop; otherwise the start of the next row's kind
        // would be ignored.
        send(row.stop);
    }
}

TEST_F(ViewDispatchTest, HeldDialogsAreMadeOnceAndOpenOnTheRefresh)
{
    openView();
    send(139);
    send(139);
    EXPECT_EQ(log(), (CallLog{"summary.made", "summary.update"})) << "a second summary does not refresh it";
    send(73);
    send(REFRESH);
    EXPECT_TRUE(logged("summary.open"));
    EXPECT_TRUE(logged("purchasing.open"));
    log().clear();
    send(74);
    send(140);
    EXPECT_EQ(log(), (CallLog{"purchasing.updatePurchased", "summary.updateNation"}));
    // View 24 ends the purchasing, so the same view 74 that was logged above now finds no window.
    send(24);
    EXPECT_TRUE(logged("purchasing.hide"));
    log().clear();
    send(74);
    EXPECT_TRUE(log().empty());
}

TEST_F(ViewDispatchTest, TheRefreshReopensAWindowTheUserHid)
{
    openView();
    send(73);
    send(REFRESH);
    log().clear();
    // Hides the part directly, as the user would. This logs the first "purchasing.hide" below; the
    // other three entries come from the refresh, which still holds the window.
    m_parts->purchasing->setVisible(false);
    send(REFRESH);
    EXPECT_EQ(log(), (CallLog{"purchasing.hide", "window.refresh", "purchasing.open", "purchasing.reattach"}));
}

// The modal windows: the game closes, or the program ends, while they are up.
TEST(ViewDispatchModalTest, ViewsDuringAModalWindowLeaveNothingDangling)
{
    const struct {
        const char* what;
        uint32_t during;
        uint32_t view;
        std::string body;
        const char* modal;
    } rows[] = {
        {"close during the game over", CLOSE_VIEW, 34, GAME_OVER, "gameOver"},
        {"shutdown during the game over", SHUTDOWN, 34, GAME_OVER, "gameOver"},
        {"close during the discovery", CLOSE_VIEW, 138,
         "<NationId>1</NationId><TechnologyList><TechnologyId>2</TechnologyId></TechnologyList>", "discovery"},
        {"shutdown during the discovery", SHUTDOWN, 138,
         "<NationId>1</NationId><TechnologyList><TechnologyId>2</TechnologyId></TechnologyList>", "discovery"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Game game;
        game.send(OPEN_VIEW);
        // The research and the land board are held so that a close in the middle of the modal
        // window has something to drop.
        game.send(136);
        game.send(75);
        // Runs while the modal window is up, so the second view is dispatched inside the send() of
        // the first, which has yet to return.
        game.parts->duringModal = [&] { game.send(row.during); };
        game.send(row.view, row.body);
        const std::string modal = row.modal;
        ASSERT_FALSE(game.parts->log.empty());
        // Nothing may be logged after the modal window returns: the outer view must not touch
        // parts that the inner one may have dropped.
        EXPECT_EQ(game.parts->log.back(), modal + ".returned");
        // Serves what the views left pending before the interface is destroyed, while the
        // recording parts are still held by the game.
        game.core.process.wait();
        game.core.gui.reset();
    }
}
