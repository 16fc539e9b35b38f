/*
 * Tests when the waiting dialog appears, what it shows, what its button sends and when it leaves,
 * with the game window's busy state beside it. A test queues steps on the driver first; they run
 * in order once the event loop turns, either in the test's own loop over stepsLeft() or inside a
 * modal call such as run() or showNotice(). Steps store what they see in locals, which are checked
 * after the loop. Tests that need a server call connect(), which runs serve() as a script, and
 * most of those end with disconnect() to read its result; the others only call start().
 */
#include "gui/dialogs/WaitingDialog.h"

#include "gui/dialogs/NationDialog.h"
#include "gui/dialogs/PlayerDialog.h"
#include "platform/TimerPort.h"
#include "tests/gui/dialogs/DialogCore.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/ServerScript.h"

#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using platform::PortPacket;
using Clock = std::chrono::steady_clock;

namespace {

// Sent by serve() in the handshake and expected back among the dialog's texts.
const std::string ADDRESS = "zel-host:4000";
const std::string TITLE = "Waiting for Players";
constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t CLOSE_VIEW = 27;

// The server's side: the handshake (with an address), then each request of the ids given,
// answered as accepted, then the client's disconnect; anything else fails the script.
int serve(test::PortServer& port, const std::vector<uint32_t>& requests)
{
    PortPacket message;
    // The chain stops at the first failure, so the order is the protocol: accept, read the connect
    // request, reply to it, then send the connection data. Result 1 means the handshake failed, 2
    // a request, 3 the disconnect.
    if (!port.acceptClient() || !port.next(message) || port.document() != documents::CONNECT_REQUEST
        || !port.reply(message, 1)
        || port.sendData(documents::response(65, true,
                                             "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32>"
                                             "<string>" + ADDRESS + "</string>"))
            != 1)
        return 1;
    for (const uint32_t id : requests) {
        // The closing tag makes the match exact: 26 is not found in an id of 260, nor in 126.
        if (!port.next(message) || port.document().find("<Id>" + std::to_string(id) + "</Id>") == std::string::npos
            || !port.reply(message, 1) || port.sendData(documents::response(id, true)) != 1)
            return 2;
    }
    // A request beyond the listed ones arrives where the disconnect is due, so 0 also proves that
    // nothing extra was sent.
    return port.answerDisconnect() ? 0 : 3;
}

class WaitingDialogTest : public test::DialogCore {
protected:
    // The core connected to a scripted server of the mode's kind.
    void connect(int mode, std::vector<uint32_t> requests = {})
    {
        // The list is captured by copy, because the parameter ends with this call while the script
        // goes on serving.
        server = std::make_unique<test::ServerScript>("Zel-Server", [requests](test::PortServer& port) {
            return serve(port, requests);
        });
        // The script must hold its name before the core is started with that same name.
        ASSERT_TRUE(server->claimed());
        start({"no-such-server", "Zel-Lua", "Zel-Server"});
        core.gui->setUpMode(mode);
        ASSERT_TRUE(core.gui->isConnected());
    }
    // Ends the connection and the script: its result.
    int disconnect()
    {
        // Freeing the gui makes the client leave, which serve() waits for last, so it comes before
        // the result is asked for. Whatever refers to the gui has to be freed earlier.
        core.gui.reset();
        return server->result();
    }
    void waitUntil(Clock::time_point until)
    {
        // Only queues the wait: steps queued later are held back until then, and no time passes
        // here. The time is captured by value since the step runs after this method has returned.
        driver.step([until] { return Clock::now() >= until; });
    }
    bool shown() const { return dump().find("window \"" + TITLE + "\"") != std::string::npos; }

    std::unique_ptr<test::ServerScript> server;
};

TEST_F(WaitingDialogTest, AfterTheDelayItShowsTheServersAddressOnANetworkHost)
{
    connect(GuiInterface::HOST_NETWORK_GAME);
    auto dialog = std::make_unique<WaitingDialog>(*core.gui);
    EXPECT_TRUE(gameWindowBusy());
    const auto made = Clock::now();
    // Starts as true so that the check fails if the step never runs.
    bool early = true;
    // One second is well inside the delay of 1.5 s, so the window must still be missing.
    waitUntil(made + std::chrono::milliseconds(1000));
    driver.during([&] { early = shown(); });
    driver.waitFor("window \"" + TITLE + "\"");
    std::string window;
    std::vector<std::string> texts;
    driver.during([&] {
        window = dump().substr(dump().find("window \"" + TITLE + "\""));
        texts = textsOf(TITLE);
        test::expectMatchesGolden(*capture(), "waiting-dialog");
    });
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_FALSE(early) << "not before its delay";
    EXPECT_EQ(texts, (std::vector<std::string>{"Waiting for players to join...", "Server Address:", ADDRESS, "Stop Game"}));
    // Searching backwards from position 0 matches only at the start, which makes this a prefix
    // test on the window's left edge, 80.
    EXPECT_EQ(window.rfind("window \"" + TITLE + "\" 80,", 0), 0u) << "centred: " << window;
    dialog.reset();
    EXPECT_FALSE(gameWindowBusy());
    EXPECT_EQ(disconnect(), 0);
}

// Its delay on the timers' own clock, which the test moves on: the window is up once 1.5 s have
// passed since it was made, however long the machine took meanwhile.
TEST_F(WaitingDialogTest, ItOpensOnceOneAndAHalfSecondsHavePassed)
{
    start();
    const WaitingDialog dialog(*core.gui);
    // Taken after the dialog was made, so the moved clock can't fall short: with the dialog made
    // at 0 ms and this at 2 ms, the clock goes to 1502 ms, past the deadline at 1500.
    const auto made = Clock::now();
    bool due = false;
    driver.during([made] { platform::internal::expireDeadlines(made + std::chrono::milliseconds(1500)); });
    // A pass of the loop serves what came due.
    driver.during([] {});
    driver.during([&] { due = shown(); });
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_TRUE(due);
}

TEST_F(WaitingDialogTest, ASinglePlayerGameShowsNoAddress)
{
    // serve() sends the address in this mode too, so its absence from the texts is the dialog's
    // doing.
    connect(GuiInterface::SINGLE_PLAYER);
    const WaitingDialog dialog(*core.gui);
    std::vector<std::string> texts;
    driver.waitFor("window \"" + TITLE + "\"");
    driver.during([&] { texts = textsOf(TITLE); });
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_EQ(texts, (std::vector<std::string>{"Waiting for players to join...", "Stop Game"}));
}

TEST_F(WaitingDialogTest, StopGameAsksTheServerOnceWithoutAQuestion)
{
    // The script accepts a single request with id 26; a second press sent on, or none at all,
    // would change its result.
    connect(GuiInterface::HOST_NETWORK_GAME, {26});
    auto dialog = std::make_unique<WaitingDialog>(*core.gui);
    driver.click(TITLE, "Stop Game");
    std::string after;
    driver.during([&] { after = dump(); });
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_EQ(after.find("Are you sure?"), std::string::npos) << after;
    EXPECT_NE(after.find("window \"" + TITLE + "\""), std::string::npos) << "it stays until its owner frees it";
    dialog.reset();
    EXPECT_EQ(disconnect(), 0) << "exactly one CloseGameRequest";
}

TEST_F(WaitingDialogTest, FreedBeforeItsDelayItNeverShows)
{
    start();
    auto dialog = std::make_unique<WaitingDialog>(*core.gui);
    waitUntil(Clock::now() + std::chrono::milliseconds(500));
    while (driver.stepsLeft())
        core.process.wait();
    dialog.reset();
    EXPECT_FALSE(gameWindowBusy());
    // Freed at about 500 ms, the dialog would have been due at 1500; this wait ends near 2000,
    // past that moment.
    waitUntil(Clock::now() + std::chrono::milliseconds(1500));
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_FALSE(shown());
}

TEST_F(WaitingDialogTest, ItNeverStandsOverASetUpDialogAndWaitsAgainAfterIt)
{
    start();
    const WaitingDialog dialog(*core.gui);
    NationDialog nations(*core.gui, NationDialog::WITH_BOTH);
    bool overTheSetUp = false;
    const auto until = Clock::now() + std::chrono::milliseconds(2500);
    // The condition is also a probe: it looks on each poll and keeps a sighting, so a window that
    // came and went is still caught.
    driver.step([&] {
        overTheSetUp = overTheSetUp || shown();
        return Clock::now() >= until;
    });
    Clock::time_point closed;
    driver.click("Choose Nations", "Axis");
    driver.during([&] { closed = Clock::now(); });
    // The steps above run inside this call, so they have to be queued before it.
    EXPECT_EQ(nations.run(), NationDialog::AXIS);
    EXPECT_FALSE(overTheSetUp);
    EXPECT_FALSE(shown()) << "the delay starts again when the set-up dialog closes";
    driver.waitFor("window \"" + TITLE + "\"");
    while (driver.stepsLeft())
        core.process.wait();
    // The closing time is noted by a step after the click, a little late, so the measured wait can
    // be shorter than 1.5 s; 100 ms are allowed for that.
    EXPECT_GE(Clock::now() - closed, std::chrono::milliseconds(1400));
}

// A notice during the dialog's life gives the game window back the busy state it found.
TEST_F(WaitingDialogTest, ANoticeLeavesTheGameWindowBusy)
{
    start();
    const WaitingDialog dialog(*core.gui);
    bool busyMeanwhile = false;
    // Queued before the notice is shown, as showNotice() returns only after its "Ok" was pressed.
    driver.waitFor("window \"Important\"");
    driver.during([&] { busyMeanwhile = gameWindowBusy(); });
    driver.click("Important", "Ok");
    core.gui->showNotice("Can't play with all robot players");
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_TRUE(gameWindowBusy());
}

// The waiting dialog as the game's opening view makes it through the standard parts.
class WaitingViewTest : public WaitingDialogTest {
protected:
    // The map data has to be loaded before a test opens the view.
    WaitingViewTest() { maptest::loadMapData(); }
    void openView() { send(OPEN_VIEW, "<UnitList></UnitList><TerritoryList></TerritoryList>"); }
    // The loop's passes for the time given, as the program runs.
    void runFor(std::chrono::milliseconds time)
    {
        waitUntil(Clock::now() + time);
        while (driver.stepsLeft())
            core.process.wait();
    }
};

TEST_F(WaitingViewTest, AStartSoonAfterTheViewKeepsItAwayAndASecondStartChangesNothingMore)
{
    start();
    openView();
    ASSERT_TRUE(core.gui->isViewOpen());
    EXPECT_TRUE(gameWindowBusy()) << "the dialog is armed";
    send(documents::START_GAME);
    bool seen = false;
    // Two seconds outlast the delay, so a dialog left armed by the start would be seen.
    const auto until = Clock::now() + std::chrono::milliseconds(2000);
    driver.step([&] {
        seen = seen || shown();
        return Clock::now() >= until;
    });
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_FALSE(seen);
    EXPECT_FALSE(gameWindowBusy());
    // By now the dialog is gone, so this start finds nothing to free and must leave the view open
    // and the window not busy.
    send(documents::START_GAME);
    runFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(core.gui->isViewOpen());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(gameWindowBusy());
}

TEST_F(WaitingViewTest, StopGameAsksOnceAndTheClosingViewFreesIt)
{
    connect(GuiInterface::HOST_NETWORK_GAME, {26});
    openView();
    driver.click(TITLE, "Stop Game");
    runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(shown()) << "it stands until the game's view closes";
    send(CLOSE_VIEW);
    runFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(core.gui->isViewOpen());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(gameWindowBusy());
    EXPECT_EQ(disconnect(), 0) << "exactly one CloseGameRequest";
}

TEST_F(WaitingViewTest, ANoticeWhileItIsArmedLeavesTheWindowBusy)
{
    start();
    openView();
    driver.click("Important", "Ok");
    core.gui->showNotice("Can't play with all robot players");
    EXPECT_TRUE(gameWindowBusy());
    // Closing the view ends the waiting dialog, and only then is the busy state given up.
    send(CLOSE_VIEW);
    runFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(gameWindowBusy());
}

// The player dialog of a single-player game comes up after the view: the waiting dialog stays
// away while it stands, and comes its delay after it closed.
TEST_F(WaitingViewTest, ThePlayerDialogUpForFiveSecondsKeepsItAway)
{
    // The test needs about 6.5 s: five with the player dialog up, then the full delay.
    const Watchdog longer{30};
    start();
    openView();
    PlayerDialog players(*core.gui);
    bool overThePlayers = false;
    const auto until = Clock::now() + std::chrono::seconds(5);
    driver.step([&] {
        overThePlayers = overThePlayers || shown();
        return Clock::now() >= until;
    });
    driver.click("Configure Players", "Cancel");
    EXPECT_EQ(players.run(), PlayerDialog::CANCEL);
    EXPECT_FALSE(overThePlayers);
    driver.waitFor("window \"" + TITLE + "\"");
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_TRUE(gameWindowBusy());
}

} // namespace
