// The core's connection to a server on this machine, against scripted servers, with the notices
// answered from inside the client's wait.

#include "gui/app/GuiInterface.h"

#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>

using platform::PortPacket;

namespace {

// The server's side of the handshake, answered with the document.
bool handshake(test::PortServer& server, const std::string& response)
{
    PortPacket request;
    return server.acceptClient() && server.next(request) && server.document() == documents::CONNECT_REQUEST
        && server.reply(request, 1) && server.sendData(response) == 1;
}

// The client's disconnect, once it ends.
bool disconnects(test::PortServer& server)
{
    PortPacket message;
    return server.next(message) && message.command == platform::PORT_DISCONNECT && server.reply(message, 1);
}

class ConnectionTest : public ::testing::Test {
protected:
    // Plays mode 1 until the client ends; the server program named is one that is not there.
    void playSinglePlayer(const std::string& serverProgram = "no-such-server")
    {
        GuiInterface& gui = core.start({serverProgram, "Zel-Lua", "Zel-Server"});
        gui.play(GuiInterface::SINGLE_PLAYER);
    }
    // The notice's texts as they showed, one after the other.
    void expectNotice(const std::string& text)
    {
        notices.emplace_back();
        driver.answer("Important", text, "Ok", &notices.back());
    }

    Watchdog watchdog{20};
    test::GuiCore core;
    test::GuiDriver driver{core.process};
    std::deque<std::string> notices;
};

} // namespace

TEST_F(ConnectionTest, ARunningServerIsUsedAsItIs)
{
    test::ServerScript server("Zel-Server", [](test::PortServer& port) {
        if (!handshake(port, documents::connectResponse(3)))
            return 1;
        // the server shuts down: the client ends
        return port.sendData(documents::view(documents::SHUTDOWN)) == 1 && disconnects(port) ? 0 : 2;
    });
    ASSERT_TRUE(server.claimed());
    const auto start = std::chrono::steady_clock::now();
    playSinglePlayer();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "no look for a server started";
    EXPECT_TRUE(core.gui->isSinglePlayer());
    EXPECT_TRUE(core.gui->isConnected());
    core.gui.reset();
    EXPECT_EQ(server.result(), 0);
}

TEST_F(ConnectionTest, WithoutAServerProgramTheClientEnds)
{
    expectNotice("Can't start game server");
    playSinglePlayer();
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_TRUE(core.process.isDone());
    EXPECT_FALSE(core.gui->isConnected());
}

TEST_F(ConnectionTest, ARefusedHandshakeIsNoConnection)
{
    test::ServerScript server("Zel-Server", [](test::PortServer& port) {
        return handshake(port, documents::connectResponse(3, false)) && disconnects(port) ? 0 : 1;
    });
    ASSERT_TRUE(server.claimed());
    expectNotice("Can't connect to game server");
    playSinglePlayer();
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(core.gui->isConnected());
    EXPECT_EQ(core.gui->getServerReleaseMajor(), 0u);
    EXPECT_EQ(server.result(), 0);
}

// The port is there when the client looks and refuses the connect: a server going away.
TEST_F(ConnectionTest, APortThatRefusesTheConnectIsNoConnection)
{
    test::ServerScript server("Zel-Server", [](test::PortServer& port) { return port.acceptClient(0) ? 0 : 1; });
    ASSERT_TRUE(server.claimed());
    expectNotice("Can't connect to game server");
    playSinglePlayer();
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(core.gui->isConnected());
    EXPECT_EQ(server.result(), 0);
}

TEST_F(ConnectionTest, AServerThatGoesIsToldOnceAndTheClientEnds)
{
    test::ServerScript server("Zel-Server", [](test::PortServer& port) {
        return handshake(port, documents::connectResponse(3)) ? 0 : 1;
    });
    ASSERT_TRUE(server.claimed());
    expectNotice("Server connection has been lost");
    playSinglePlayer();
    EXPECT_FALSE(driver.stepsLeft());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(core.process.isDone());
    EXPECT_EQ(server.result(), 0);
}
