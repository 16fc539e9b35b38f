// The game view over a TCP connection to a scripted server, where the views that come during a
// request wait for the next request: a handler whose request hands them over may find the view
// it runs in closed.

#include "client/requests/GameRequests.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/TcpServerScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t CLOSE_VIEW = 27;

bool endsWith(const std::optional<std::string>& document, const std::string& end)
{
    if (!document || document->size() < end.size()
        || document->compare(document->size() - end.size(), std::string::npos, end) != 0) {
        std::fprintf(stderr, "unexpected: %s\n", document ? document->c_str() : "(none)");
        return false;
    }
    return true;
}

class GameViewOverTcpTest : public ::testing::Test {
protected:
    GameViewOverTcpTest() { maptest::loadMapData(); }

    // Connects through the remote connection dialog and waits for the opening view.
    void connect()
    {
        core.start().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
        driver.click("Remote Connection", "Connect");
        ASSERT_TRUE(core.gui->connectRemote());
        while (!core.gui->isViewOpen() && !core.process.isDone())
            core.process.wait();
        ASSERT_TRUE(core.gui->isViewOpen());
        // The start of the game frees the waiting dialog, which kept the window busy.
        while (core.gui->getGameWindow()->isBusy() && !core.process.isDone())
            core.process.wait();
        settle();
    }
    void settle()
    {
        for (int pass = 0; pass < 50; ++pass)
            ui::serviceDisplay();
    }
    std::string dump() const { return ui::testing::dumpWindows(core.gui->getGameScreen()->getScreen()); }
    // The screen box of the first gadget line holding the part, in the game window.
    std::optional<test::DumpBox> gadgetBox(const std::string& part) const
    {
        const std::string all = dump();
        std::istringstream lines(all);
        std::string line;
        while (std::getline(lines, line))
            if (line.find("gadget ") != std::string::npos && line.find(part) != std::string::npos)
                break;
        auto box = test::boxOfLine(line);
        const auto frame = test::boxOfLine(all.substr(0, all.find('\n')));
        if (box && frame) {
            box->left += frame->left;
            box->top += frame->top;
        }
        return box;
    }
    void click(const std::string& part, bool release = true)
    {
        const auto box = gadgetBox(part);
        ASSERT_TRUE(box) << dump();
        test::input::click(box->left + box->width / 2, box->top + box->height / 2, release);
    }
    static void key(uint16_t rawKey, uint8_t latin1 = 0) { test::input::key(rawKey, latin1); }
    void handleInput()
    {
        settle();
        core.gui->getGameWindow()->handleInput();
    }

    Watchdog watchdog{60};
    test::GuiCore core;
    test::GuiDriver driver{core.process};
};

} // namespace

// End Action's request and the chat's are handled in one pass of the input. The server sends the
// closing view just before its answer to the end of the action, so the chat's request hands it
// over: the view, and the bar whose handler runs, close under that handler.
TEST_F(GameViewOverTcpTest, TheViewClosedUnderTheChatHandlerLeavesTheClientGoingOn)
{
    test::TcpServerScript server([](test::TcpPeer& peer) {
        using test::frame;
        if (peer.receiveFrame() != documents::CONNECT_REQUEST || !peer.send(frame(documents::connectResponse(3))))
            return 1;
        // Every nation has joined: the game starts at once, and no waiting dialog stands before it.
        if (!peer.send(frame(documents::view(OPEN_VIEW, "<UnitList></UnitList><TerritoryList></TerritoryList>")))
            || !peer.send(frame(documents::view(documents::START_GAME))))
            return 2;
        if (!endsWith(peer.receiveFrame(), "<Id>22</Id></Zel>"))
            return 3;
        if (!peer.send(frame(documents::view(CLOSE_VIEW))) || !peer.send(frame(documents::response(22, true))))
            return 4;
        if (!endsWith(peer.receiveFrame(), "<Id>70</Id><string>hello</string></Zel>"))
            return 5;
        if (!peer.send(frame(documents::response(72, true))))
            return 6;
        if (!endsWith(peer.receiveFrame(), "<Id>22</Id></Zel>") || !peer.send(frame(documents::response(22, true))))
            return 7;
        return peer.clientCloses() ? 0 : 8;
    });
    connect();
    core.gui->setEndActionEnabled(true);
    click("string.gadget");
    handleInput();
    for (char c : std::string("hello"))
        key(0x20, static_cast<uint8_t>(c));
    handleInput();
    // The field keeps its text when End Action takes the click; clicked again, it takes the Return.
    click("End Action");
    click("string.gadget");
    key(ui::RAWKEY_RETURN);
    // One pass of the wait loop, as the program runs: the loop takes the window's signal before
    // it hands the input on, so the wait of End Action's request does not hand the Return on
    // again from inside it.
    settle();
    core.process.wait();
    EXPECT_FALSE(core.gui->isViewOpen());
    core.process.wait();
    EXPECT_FALSE(core.process.isDone()) << "the client goes on";
    EXPECT_TRUE(core.gui->requestAccepted(std::make_unique<client::EndActionRequest>()));
    core.gui.reset();
    EXPECT_EQ(server.result(), 0);
}
