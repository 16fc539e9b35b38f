/*
 * Exercises the services of the GUI core itself: its round trips to a server, the screen and
 * window it opens, the late freeing of objects and the names of nations and technologies. Without
 * a connection the requests must fail at once instead of waiting. The connected case runs against
 * a scripted server that answers each request in a fixed order, so the client's calls must follow
 * the order of the script.
 */
#include "gui/app/GuiInterface.h"

#include "client/requests/BeginMoveResponse.h"
#include "client/requests/ConnectResponse.h"
#include "client/requests/GameRequests.h"
#include "client/requests/MoveRequests.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/UnitId.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "gui/map/GameScreen.h"
#include "gui/toolkit/ReActionWindow.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

using platform::PortPacket;

namespace {

// The server's side of one request: the client's document must be the expected one, and the
// answer is the response document.
bool answer(test::PortServer& server, const std::string& expected, const std::string& response)
{
    // The chain stops at the first failure, so a wrong document gets no answer. An empty expected
    // string accepts whatever document comes. The packet is replied to before the response
    // document is sent.
    PortPacket request;
    return server.next(request) && (expected.empty() || server.document() == expected) && server.reply(request, 1)
        && server.sendData(response) == 1;
}

// Starting the core is left to each test, because the round trip needs its own program names.
class GuiInterfaceTest : public ::testing::Test {
protected:
    Watchdog watchdog;
    test::GuiCore core;
};

} // namespace

TEST_F(GuiInterfaceTest, WithoutAConnectionEveryRoundTripAnswersAtOnce)
{
    GuiInterface& gui = core.start();
    // Starts at 7 so that the change to UNSPECIFIED, which is 1, can be seen.
    ReasonId reason(7);
    EXPECT_FALSE(gui.requestAccepted(std::make_unique<client::EndActionRequest>(), reason));
    EXPECT_EQ(reason, ReasonId::UNSPECIFIED);
    EXPECT_EQ(ReasonId::UNSPECIFIED.value(), 1u);
    // Even a null request is answered with null while there is no connection.
    EXPECT_EQ(gui.doRequest(nullptr), nullptr);
    EXPECT_EQ(gui.doConnectRequest(std::make_unique<client::ConnectRequest>(3u, 4u)), nullptr);
    EXPECT_FALSE(gui.isConnected());
}

TEST_F(GuiInterfaceTest, TheCoreOpensItsScreenAndAnEmptyWindowFillingIt)
{
    GuiInterface& gui = core.start();
    ASSERT_NE(gui.getGameScreen(), nullptr);
    EXPECT_EQ(gui.getGameScreen()->getDisplayId(), test::WINDOW_800_600);
    EXPECT_EQ(gui.getGameScreen()->getPublicName(), "Zel.1");
    ASSERT_NE(gui.getGameWindow(), nullptr);
    EXPECT_TRUE(gui.getGameWindow()->isOpen());
    const std::string dump = test::GuiDriver::dump();
    EXPECT_NE(dump.find("backdrop"), std::string::npos) << dump;
    EXPECT_EQ(gui.getFont(0), gui.getFont(0));
    EXPECT_NE(gui.getPen(31), nullptr);
}

TEST_F(GuiInterfaceTest, WhatAHandlerEndsIsFreedOnTheNextPassOfTheWait)
{
    GuiInterface& gui = core.start();
    // Sets the bool from its destructor, which shows the moment the object dies. It holds a
    // reference, so the bool has to outlive it.
    struct Flag {
        explicit Flag(bool& freed)
            : m_freed(freed)
        {
        }
        ~Flag() { m_freed = true; }
        bool& m_freed;
    };
    bool freed = false;
    gui.deleteLater(std::make_unique<Flag>(freed));
    EXPECT_FALSE(freed) << "not inside the call";
    core.process.wait();
    EXPECT_TRUE(freed);
}

TEST_F(GuiInterfaceTest, NamesOfNationsAndTechnologies)
{
    GuiInterface& gui = core.start();
    // The value 3 is a gap between known nations and 7 lies just past the last one; both give the
    // null text.
    const std::pair<uint32_t, const char*> NATIONS[] = {
        {1, "Germany"}, {2, "Japan"}, {3, "*NULL*"}, {4, "U.K."}, {5, "U.S.A."}, {6, "U.S.S.R."}, {7, "*NULL*"}};
    for (const auto& [nation, name] : NATIONS)
        EXPECT_EQ(gui.getNationName(NationId(nation)), name) << nation;
    const std::pair<uint32_t, const char*> TECHNOLOGIES[] = {
        {0, "*NULL*"}, {1, "Jet Power"}, {3, "Super Submarines"}, {6, "Heavy Bombers"}, {7, "*NULL*"}};
    for (const auto& [technology, name] : TECHNOLOGIES)
        EXPECT_EQ(gui.getTechnologyName(TechnologyId(technology)), name) << technology;
}

// A server already running: no server is started and the handshake is made at once; the numbers
// of an accepted answer are kept, those of a refused one are not; a response of another kind is
// no response.
TEST_F(GuiInterfaceTest, TheRoundTripKeepsAcceptedNumbersAndChecksTheKind)
{
    // Each failing step returns its own number, so the result tells how far the exchange got; 0
    // comes only after the client has disconnected.
    test::ServerScript server("Zel-Server", [](test::PortServer& port) {
        if (!port.acceptClient() || !answer(port, documents::CONNECT_REQUEST, documents::connectResponse(3)))
            return 1;
        if (!answer(port, documents::CONNECT_REQUEST, documents::connectResponse(9, false)))
            return 2;
        // Any request is accepted here, since what matters is the answer: its kind, 22, does not
        // fit the begin of a move.
        if (!answer(port, "", documents::response(22, true)))
            return 3;
        return port.answerDisconnect() ? 0 : 4;
    });
    // The port must be held before connectLocal runs, as the program named for starting a server
    // does not exist.
    ASSERT_TRUE(server.claimed());
    GuiInterface& gui = core.start({"no-such-server", "Zel-Lua", "Zel-Server"});
    ASSERT_TRUE(gui.connectLocal());
    EXPECT_TRUE(gui.isConnected());
    EXPECT_EQ(gui.getServerReleaseMajor(), 3u);
    EXPECT_EQ(gui.getServerReleaseMinor(), 4u);
    EXPECT_EQ(gui.getServerVersionMajor(), 7u);
    EXPECT_EQ(gui.getServerVersionMinor(), 15u);
    EXPECT_EQ(gui.getServerAddress(), "N/A");
    EXPECT_FALSE(gui.connectLocal()) << "already connected";

    const auto refused = gui.doConnectRequest(std::make_unique<client::ConnectRequest>(3u, 4u));
    // A refusal comes back as a response object, unlike a missing connection, which gives null. It
    // carries 9 where the accepted one carried 3, so a 3 afterwards shows that nothing was taken
    // over.
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->isAccepted());
    EXPECT_EQ(gui.getServerReleaseMajor(), 3u) << "a refused answer keeps the earlier numbers";
    EXPECT_EQ(gui.getServerAddress(), "N/A");

    EXPECT_EQ(gui.doBeginMoveRequest(std::make_unique<client::BeginMoveRequest>(UnitId(5))), nullptr)
        << "an EndActionResponse is no BeginMoveResponse";
    // Destroying the GUI ends the connection, which the script's last step waits for.
    core.gui.reset();
    EXPECT_EQ(server.result(), 0);
}
