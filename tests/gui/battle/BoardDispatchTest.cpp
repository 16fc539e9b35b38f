// The battle boards as the core holds them: made, fed, opened and ended by the views that reach
// the core through the client's dispatch, the game window a recording stand-in.

#include "tests/gui/battle/BattleBoardScreen.h"

#include "client/views/ViewRequestDispatcher.h"
#include "gui/parts/StandardGameParts.h"
#include "gui/battle/BattleBoardHolder.h"
#include "gui/battle/LandBattleBoard.h"
#include "gui/battle/LandBattleColumn.h"
#include "gui/map/AbortWithdrawalMessage.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/app/RecordingGameParts.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/TcpServerScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace test;

namespace {

constexpr uint32_t REFRESH = 1, CLOSE_VIEW = 27, STOP_LAND_BATTLE = 47, STOP_SEA_BATTLE = 52, START_LAND_BATTLE = 75,
                   OPEN_VIEW = 128, UPDATE_LAND_BATTLE = 130, UPDATE_SEA_BATTLE = 131;

// Phase 7, round 1: attackers [11, 2, 1, 3], defenders [21, 1, 6, 2].
std::string landStart(uint32_t site = SITE)
{
    return siteOf(site) + "<BattlePhase>7</BattlePhase><uint32>1</uint32>" + FLAGS + "<Attackers>" + stack(11, 2, 1, 3)
        + "</Attackers><Defenders>" + stack(21, 1, 6, 2) + "</Defenders>";
}

std::string phaseBody(uint32_t phase, uint32_t site = SITE)
{
    return siteOf(site) + "<BattlePhase>" + std::to_string(phase) + "</BattlePhase><uint32>1</uint32>";
}

// The recording parts, but the program's own boards; the last board made is watched.
class BoardParts final : public GameParts {
public:
    std::unique_ptr<GameWindowPart> makeGameWindow(GuiInterface& gui) override { return recording.makeGameWindow(gui); }
    std::unique_ptr<BattleBoardPart> makeLandBattleBoard(GuiInterface& gui, const TerritoryId& site) override
    {
        return watch(standard.makeLandBattleBoard(gui, site));
    }
    std::unique_ptr<BattleBoardPart> makeSeaBattleBoard(GuiInterface& gui, const TerritoryId& site) override
    {
        return watch(standard.makeSeaBattleBoard(gui, site));
    }
    std::unique_ptr<BattleBoardPart> makeRaidBattleBoard(GuiInterface& gui, const TerritoryId& site) override
    {
        return watch(standard.makeRaidBattleBoard(gui, site));
    }
    std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiInterface& gui) override
    {
        return recording.makePurchasingDialog(gui);
    }
    std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiInterface& gui) override
    {
        return recording.makeNationalSummaryDialog(gui);
    }
    std::unique_ptr<ResearchPart> makeResearchDialog(GuiInterface& gui, const client::StartResearchRequest& view) override
    {
        return recording.makeResearchDialog(gui, view);
    }
    void runGameOver(GuiInterface& gui, const TeamId& team, const VerdictId& verdict) override
    {
        recording.runGameOver(gui, team, verdict);
    }
    void runDiscovery(GuiInterface& gui, const client::StopResearchRequest& view) override
    {
        recording.runDiscovery(gui, view);
    }
    std::shared_ptr<GameMap> makeGameMap(GuiInterface&, ReActionWindow&, const client::OpenViewRequest&) override
    {
        return nullptr;
    }
    std::shared_ptr<ToolBar> makeToolBar(GuiInterface&) override { return nullptr; }
    std::unique_ptr<ReActionWindow> makeWaitingDialog(GuiInterface&) override { return nullptr; }
    std::unique_ptr<PhaseController> makeMarkerMoveController(GuiInterface&, GameMap&, ToolBar&) override
    {
        return nullptr;
    }
    std::unique_ptr<PhaseController> makeBattleSiteController(GuiInterface&, GameMap&) override { return nullptr; }
    std::unique_ptr<PhaseController> makeDeploymentController(GuiInterface&, GameMap&, ToolBar&) override
    {
        return nullptr;
    }

    // The last board made while it lives.
    BattleBoard* board() const { return m_life.expired() ? nullptr : m_board; }
    int made = 0;

private:
    std::unique_ptr<BattleBoardPart> watch(std::unique_ptr<BattleBoardPart> part)
    {
        m_board = static_cast<BattleBoardHolder&>(*part).getBoard();
        m_life = m_board->getLife();
        ++made;
        return part;
    }

    RecordingGameParts recording;
    StandardGameParts standard;
    BattleBoard* m_board = nullptr;
    std::weak_ptr<const void> m_life;
};

class BoardDispatchTest : public BattleBoardScreen {
protected:
    ~BoardDispatchTest() override { board = nullptr; }
    // The core with the parts, connected when a server runs, its game window showing the tool
    // bar and a game view open.
    GuiInterface& startGame()
    {
        GuiInterface& gui = core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts);
        if (server) {
            EXPECT_TRUE(gui.connectLocal());
        }
        openGame(gui);
        return gui;
    }
    void openGame(GuiInterface& gui)
    {
        showBar(gui);
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(gui);
        send(OPEN_VIEW);
    }
    void send(uint32_t id, const std::string& body = "")
    {
        dispatcher->dispatchDocument(*parseText(documents::view(id, body)));
    }
    LandBattleBoard* land() const { return dynamic_cast<LandBattleBoard*>(parts->board()); }
    // Clicks the gadget showing the text in the window of that title, through the program's input.
    void clickText(const std::string& title, const std::string& text)
    {
        const auto box = findInDump(dump(), title, text);
        ASSERT_TRUE(box) << text;
        const int x = box->left + box->width / 2, y = box->top + box->height / 2;
        for (const auto kind : {display::RawEvent::Kind::Move, display::RawEvent::Kind::ButtonDown,
                 display::RawEvent::Kind::ButtonUp}) {
            test::input::inject({kind, x, y, 1});
            pump();
        }
    }

    std::shared_ptr<BoardParts> parts = std::make_shared<BoardParts>();
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

TEST_F(BoardDispatchTest, TheViewsMakeOpenFeedAndEndTheHeldBoard)
{
    startGame();
    send(START_LAND_BATTLE, landStart());
    LandBattleBoard* held = land();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->isOpen());
    EXPECT_FALSE(hasWindow(dump(), "Land Battle"));
    // a second start, another kind's update and another site's update change nothing
    send(START_LAND_BATTLE, landStart(31));
    send(UPDATE_SEA_BATTLE, phaseBody(11));
    send(UPDATE_LAND_BATTLE, phaseBody(11, 31));
    EXPECT_EQ(parts->made, 1);
    EXPECT_FALSE(held->getAttacker()->isShowingWithdrawn());
    send(REFRESH);
    EXPECT_TRUE(hasWindow(dump(), "Land Battle"));
    EXPECT_EQ(fieldValue("Phase:"), "Attacker Fires");
    EXPECT_EQ(fieldValue("Round:"), "1");
    EXPECT_EQ(counts(*held->getAttacker()->getUnitChooser()), std::vector<uint32_t>{3});
    // any stop closes and frees it
    send(STOP_SEA_BATTLE);
    pump();
    EXPECT_EQ(parts->board(), nullptr);
    EXPECT_FALSE(hasWindow(dump(), "Land Battle"));

    // a board that never opened is freed when its slot is emptied
    send(START_LAND_BATTLE, landStart());
    ASSERT_NE(land(), nullptr);
    send(STOP_LAND_BATTLE);
    pump();
    EXPECT_EQ(parts->board(), nullptr);

    // the game view closes during a battle: the board and its subscriptions go
    send(START_LAND_BATTLE, landStart());
    send(REFRESH);
    send(CLOSE_VIEW);
    pump();
    EXPECT_EQ(parts->board(), nullptr);
    const GameSpaceChosenMessage click(nullptr, nullptr);
    Messenger::instance().post(nullptr, click);
    const AbortWithdrawalMessage abort;
    Messenger::instance().post(nullptr, abort);
    send(OPEN_VIEW);
    send(START_LAND_BATTLE, landStart());
    EXPECT_EQ(parts->made, 4);
}

// The refusal's notice is up when a stop view ends the board: "Ok" ends the notice, nothing of
// the board is touched after, and neither window stays busy.
TEST_F(BoardDispatchTest, AStopDuringTheRefusalNoticeFreesTheBoardSafely)
{
    serveScript({{siteRequestEnd(16), answer(16, false, 5), {documents::view(STOP_LAND_BATTLE)}},
        {siteRequestEnd(12), answer(12, false, 6), {documents::view(STOP_LAND_BATTLE)}}});
    startGame();
    send(START_LAND_BATTLE, landStart());
    send(REFRESH);
    GuiDriver driver(core.process);
    bool busy = false;
    driver.step([&] {
        if (!hasWindow(dump(), "Important"))
            return false;
        busy = land() && land()->isBusy() && window->isBusy();
        return true;
    }, "the window \"Important\"");
    driver.waitFor("Choose more casualties.");
    driver.step([&] { return !hasWindow(dump(), "Land Battle"); }, "the window \"Land Battle\" to close");
    driver.answer("Important", "Choose more casualties.", "Ok");
    clickText("Land Battle", "Remove Casualties");
    pump();
    EXPECT_TRUE(busy) << "the board and the game window ignore presses while the notice is up";
    EXPECT_EQ(parts->board(), nullptr);
    EXPECT_FALSE(window->isBusy());
    // the defender's Fire explains its refusals alike; asked from outside the board's input, the
    // board goes at once when the stop arrives under the notice
    send(START_LAND_BATTLE, landStart());
    send(REFRESH);
    std::string shown;
    driver.step([&] { return !hasWindow(dump(), "Land Battle"); }, "the window \"Land Battle\" to close");
    driver.answer("Important", "Choose fewer casualties.", "Ok", &shown);
    land()->getDefender()->fire();
    EXPECT_NE(shown.find("Choose fewer casualties."), std::string::npos);
    EXPECT_EQ(parts->board(), nullptr);
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(endServer(), 0);
}

// The land board's retreat: the board hides while the player clicks the refuge on the map; only
// an accepted refuge shows it again; a stop while choosing frees it.
TEST_F(BoardDispatchTest, TheLandBoardHidesWhileTheRefugeIsChosen)
{
    constexpr uint32_t REFUGE = 7;
    const std::string refuge = "<Id>39</Id>" + siteOf(SITE) + siteOf(REFUGE) + "</Zel>";
    serveScript({{siteRequestEnd(65), battleState(11, false)}, {siteRequestEnd(65), battleState(11, true, false)},
        {siteRequestEnd(65), battleState(11, true)}, {refuge, answer(39, false)}, {refuge, answer(39, true)},
        {siteRequestEnd(65), battleState(11, true)}});
    GuiInterface& gui = startGame();
    send(START_LAND_BATTLE, landStart());
    send(REFRESH);
    const auto boardLine = [this] {
        const std::string shown = dump();
        const size_t line = shown.find("window \"Land Battle\"");
        return line == std::string::npos ? std::string() : shown.substr(line, shown.find('\n', line) - line);
    };
    // the standard parts found no map in the recording window: the board listens under no key
    const auto clickRefuge = [&] {
        const GuiMapServices services(gui);
        GameSpace space(services, TerritoryId(REFUGE), TerritoryType::LAND, NationId::GERMANY, 2, false, false);
        const Location at;
        const GameSpaceChosenMessage click(&space, &at);
        Messenger::instance().post(nullptr, click);
    };
    clickText("Land Battle", "Remove Withdrawals");
    clickText("Land Battle", "Remove Withdrawals");
    EXPECT_EQ(boardLine().find(" hidden"), std::string::npos) << "flag false, or refused: nothing";
    clickText("Land Battle", "Remove Withdrawals");
    EXPECT_NE(boardLine().find(" hidden"), std::string::npos) << boardLine();
    clickRefuge();
    EXPECT_NE(boardLine().find(" hidden"), std::string::npos) << "a refused refuge: still choosing";
    clickRefuge();
    EXPECT_EQ(boardLine().find(" hidden"), std::string::npos);
    clickText("Land Battle", "Remove Withdrawals");
    EXPECT_NE(boardLine().find(" hidden"), std::string::npos);
    send(STOP_LAND_BATTLE);
    pump();
    EXPECT_EQ(parts->board(), nullptr);
    clickRefuge();
    EXPECT_EQ(endServer(), 0);
}

// Over TCP the connection refuses a request while another waits; the boards disable nothing, so
// a double click on a row reaches that: one request goes, and the client goes on.
TEST_F(BoardDispatchTest, ADoubleClickOnARowOverTcpSendsOneRequest)
{
    TcpServerScript tcp([](TcpPeer& peer) {
        using namespace std::chrono_literals;
        if (peer.receiveFrame() != documents::CONNECT_REQUEST || !peer.send(frame(documents::connectResponse(3))))
            return 1;
        const auto first = peer.receiveFrame();
        if (!first || !first->ends_with(requestEnd(10, 11)))
            return 2;
        std::this_thread::sleep_for(300ms);
        if (!peer.send(frame(documents::response(10, true))))
            return 3;
        const auto next = peer.receiveFrame();
        if (!next || !next->ends_with(siteRequestEnd(8))) {
            std::fprintf(stderr, "after the first: %s\n", next ? next->c_str() : "nothing");
            return 4;
        }
        if (!peer.send(frame(documents::response(8, true))))
            return 5;
        return peer.clientCloses() ? 0 : 6;
    });
    GuiInterface& gui = core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts);
    gui.setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
    GuiDriver driver(core.process);
    driver.click("Remote Connection", "Connect");
    ASSERT_TRUE(gui.connectRemote());
    openGame(gui);
    send(START_LAND_BATTLE, landStart());
    send(REFRESH);
    const auto box = findInDump(dump(), "Land Battle", "3");
    ASSERT_TRUE(box);
    // the count's picture is above it
    const int x = box->left + box->width / 2, y = box->top - box->height;
    const auto clickThere = [x, y] {
        test::input::inject({display::RawEvent::Kind::ButtonDown, x, y, 1});
        test::input::inject({display::RawEvent::Kind::ButtonUp, x, y, 1});
    };
    test::input::inject({display::RawEvent::Kind::Move, x, y});
    pump();
    // the second click comes while the first click's request waits for its answer
    Later second(core.process, 100000, clickThere);
    clickThere();
    pump();
    EXPECT_TRUE(second.ran());
    pump();
    EXPECT_FALSE(core.process.isDone());
    ASSERT_NE(land(), nullptr);
    land()->getButton(ColumnBattleBoard::STOP)->gadgetUp(ButtonState(), Location());
    window->close();
    root->remove(bar);
    bar.reset();
    window = nullptr;
    core.gui.reset();
    EXPECT_EQ(tcp.result(), 0);
}

// Two presses handled in one pass of the board's input; a stop comes just before the answer to
// the first, so the second press's request handles it before it sends: the board closes under
// its own handler and is freed only after it.
TEST_F(BoardDispatchTest, AStopKeptDuringARequestEndsTheBoardUnderItsNextPress)
{
    TcpServerScript tcp([](TcpPeer& peer) {
        if (peer.receiveFrame() != documents::CONNECT_REQUEST || !peer.send(frame(documents::connectResponse(3))))
            return 1;
        for (int press = 0; press < 2; ++press) {
            const auto request = peer.receiveFrame();
            if (!request || !request->ends_with(requestEnd(10, 11)))
                return 2 + press;
            if (press == 0 && !peer.send(frame(documents::view(STOP_LAND_BATTLE))))
                return 4;
            if (!peer.send(frame(documents::response(10, true))))
                return 5;
        }
        return peer.clientCloses() ? 0 : 6;
    });
    GuiInterface& gui = core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts);
    gui.setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
    GuiDriver driver(core.process);
    driver.click("Remote Connection", "Connect");
    ASSERT_TRUE(gui.connectRemote());
    openGame(gui);
    send(START_LAND_BATTLE, landStart());
    send(REFRESH);
    const auto box = findInDump(dump(), "Land Battle", "3");
    ASSERT_TRUE(box);
    const int x = box->left + box->width / 2, y = box->top - box->height;
    test::input::inject({display::RawEvent::Kind::Move, x, y});
    pump();
    // both clicks before the board reads its input
    for (int click = 0; click < 2; ++click) {
        test::input::inject({display::RawEvent::Kind::ButtonDown, x, y, 1});
        test::input::inject({display::RawEvent::Kind::ButtonUp, x, y, 1});
    }
    pump();
    pump();
    EXPECT_EQ(parts->board(), nullptr);
    EXPECT_FALSE(core.process.isDone());
    window->close();
    root->remove(bar);
    bar.reset();
    window = nullptr;
    core.gui.reset();
    EXPECT_EQ(tcp.result(), 0);
}

} // namespace
