// The remote strip's Disconnect and Quit against a scripted server on TCP that answers each
// request as told; the user's answers are given on screen.
#include "gui/app/DisconnectRemoteCommand.h"
#include "gui/app/GuiInterface.h"
#include "gui/app/QuitRemoteCommand.h"

#include "client/connection/GameMasterClientSocket.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/TcpServerScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t LEAVE_GAME = 62;
constexpr uint32_t DISCONNECT = 64;

// One request the server takes, by its number, and whether it accepts it.
struct Exchange {
    uint32_t id;
    bool accepted;
};

// The handshake, the views, the requests in order; last the client closes its end.
int serve(test::TcpPeer& peer, const std::vector<std::string>& views, const std::vector<Exchange>& exchanges)
{
    if (peer.receiveFrame() != documents::CONNECT_REQUEST || !peer.send(test::frame(documents::connectResponse(3))))
        return 1;
    for (const std::string& view : views)
        if (!peer.send(test::frame(view)))
            return 2;
    int check = 3;
    for (const Exchange& exchange : exchanges) {
        const auto request = peer.receiveFrame();
        if (!request || !request->ends_with("<Id>" + std::to_string(exchange.id) + "</Id></Zel>")
            || !peer.send(test::frame(documents::response(exchange.id, exchange.accepted)))) {
            std::fprintf(stderr, "request %d: %s\n", check, request.value_or("none").c_str());
            return check;
        }
        ++check;
    }
    return peer.clientCloses() ? 0 : check;
}

// The opening view of a new standard game, as the server sends it.
std::string openingView()
{
    std::string territories;
    for (const maptest::Territory& territory : maptest::standardTerritories())
        territories += maptest::territoryElement(territory);
    return documents::view(OPEN_VIEW, "<UnitList></UnitList><TerritoryList>" + territories + "</TerritoryList>");
}

class RemoteCommandTest : public ::testing::Test {
protected:
    RemoteCommandTest() { maptest::loadMapData(); }

    // The scripted server, then the core connected to it through the remote dialog.
    void connect(const std::vector<std::string>& views, const std::vector<Exchange>& exchanges)
    {
        server = std::make_unique<test::TcpServerScript>(
            [views, exchanges](test::TcpPeer& peer) { return serve(peer, views, exchanges); });
        core.start().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
        driver.click("Remote Connection", "Connect");
        ASSERT_TRUE(gui().connectRemote());
        ASSERT_TRUE(gui().isConnected());
    }
    GuiInterface& gui() { return *core.gui; }
    bool until(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && !core.process.isDone() && std::chrono::steady_clock::now() < end)
            core.process.wait();
        return condition();
    }
    static bool noticeShown() { return test::hasWindow(test::GuiDriver::dump(), "Important"); }

    Watchdog watchdog{90};
    std::unique_ptr<test::TcpServerScript> server;
    test::GuiCore core;
    test::GuiDriver driver{core.process};
};

} // namespace

// A refusal is told and nothing else changes: the next Disconnect goes over the same connection.
TEST_F(RemoteCommandTest, ARefusedDisconnectTellsAndKeepsTheConnection)
{
    connect({}, {{DISCONNECT, false}, {DISCONNECT, true}});
    std::string shown;
    driver.answer("Important", "Can't disconnect from game server", "Ok", &shown);
    DisconnectRemoteCommand().execute(gui());
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(gui().isConnected());
    EXPECT_TRUE(gui().getClientSocket()->isConnected());

    DisconnectRemoteCommand().execute(gui());
    EXPECT_FALSE(gui().isConnected());
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(core.process.isDone()) << "the client stays for the next connection";
    EXPECT_EQ(server->result(), 0);
}

// With a view open Quit asks first; No changes nothing. Yes leaves the game, disconnects even when
// the server refuses, and the client ends without a notice.
TEST_F(RemoteCommandTest, QuitWithAViewAsksThenLeavesAndForcesTheDisconnect)
{
    connect({openingView()}, {{LEAVE_GAME, true}, {DISCONNECT, false}});
    ASSERT_TRUE(until([&] { return gui().isViewOpen(); }));
    std::string shown;
    driver.answer("Question", "Are you sure?", "No", &shown);
    QuitRemoteCommand().execute(gui());
    EXPECT_FALSE(shown.empty());
    EXPECT_FALSE(core.process.isDone());
    EXPECT_TRUE(gui().isViewOpen());

    shown.clear();
    driver.answer("Question", "Are you sure?", "Yes", &shown);
    QuitRemoteCommand().execute(gui());
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(core.process.isDone());
    EXPECT_FALSE(gui().isConnected());
    EXPECT_FALSE(gui().isViewOpen()) << "the ended connection closed the view";
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(server->result(), 0);
}
