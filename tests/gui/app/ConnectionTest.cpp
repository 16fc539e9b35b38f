// The core's connection to a server on this machine, against scripted servers, with the notices
// answered from inside the client's wait.

#include "gui/app/GuiInterface.h"
#include "client/requests/GameRequests.h"

#include "platform/Dos.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/client/connection/ConnectionTestSupport.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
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


// A stand-in for the server program: a script that notes its process id, waits, then becomes the
// real server (which takes the address and port the client gives it).
class ServerStandIn {
public:
    explicit ServerStandIn(int delaySeconds)
    {
        std::ofstream(path()) << "#!/bin/sh\necho $$ > \"$0.pid\"\nsleep " << delaySeconds << "\nexec \""
                              << platform::programDirectory() << "/Zel-Server\"\n";
        std::filesystem::permissions(path(), std::filesystem::perms::owner_all);
    }
    // Stops it by its process id, whatever it has become.
    ~ServerStandIn()
    {
        if (const pid_t started = pid(); started > 0)
            ::kill(started, SIGKILL);
    }
    ServerStandIn(const ServerStandIn&) = delete;
    ServerStandIn& operator=(const ServerStandIn&) = delete;

    std::string path() const { return m_directory.path() + "/Zel-Server"; }
    pid_t pid() const
    {
        pid_t read = 0;
        std::ifstream(path() + ".pid") >> read;
        return read;
    }
    // Alive and not a zombie (the client reaps its children only from its wait).
    bool runs() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid()) + "/stat");
        std::string number, name, state;
        return pid() > 0 && stat >> number >> name >> state && state != "Z";
    }
    // Waits until it has ended (five seconds at most).
    bool ends() const
    {
        for (int i = 0; i < 500 && runs(); ++i)
            ::usleep(10000);
        return !runs();
    }

private:
    TemporaryDirectory m_directory;
};

class ConnectionTest : public ::testing::Test {
protected:
    // Plays mode 1 until the client ends; the server program named is one that is not there.
    void playSinglePlayer(const std::string& serverProgram = "no-such-server")
    {
        GuiInterface& gui = core.start({serverProgram, "Zel-Lua", "Zel-Server"});
        gui.play(GuiInterface::SINGLE_PLAYER);
    }
    // The action runs once the client is connected.
    void whenConnected(std::function<void()> action)
    {
        driver.step([this, action = std::move(action)] {
            if (!core.gui || !core.gui->isConnected())
                return false;
            action();
            return true;
        }, "the client's connection");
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
        return port.sendData(documents::view(documents::SHUTDOWN)) == 1 && port.answerDisconnect() ? 0 : 2;
    });
    ASSERT_TRUE(server.claimed());
    // a stand-in server program that notes when it is started
    const TemporaryDirectory programs;
    const std::string standIn = programs.path() + "/Zel-Server";
    std::ofstream(standIn) << "#!/bin/sh\ntouch \"$0.started\"\n";
    std::filesystem::permissions(standIn, std::filesystem::perms::owner_all);
    playSinglePlayer(standIn);
    EXPECT_FALSE(std::filesystem::exists(standIn + ".started")) << "no second server";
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
        return handshake(port, documents::connectResponse(3, false)) && port.answerDisconnect() ? 0 : 1;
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

// A server that answers a request, sends its shutdown and goes without waiting for the replies:
// the client's reply to the response finds the server gone, and the shutdown behind it still
// ends the client, with no notice.
TEST_F(ConnectionTest, AServerThatGoesRightAfterItsShutdownEndsTheClientWithoutANotice)
{
    test::ServerScript server("Zel-Server", [](test::PortServer& port) {
        PortPacket quit;
        if (!handshake(port, documents::connectResponse(3)) || !port.next(quit) || !port.reply(quit, 1))
            return 1;
        const bool sent = port.sendDataUnanswered({documents::response(27, true), documents::view(documents::SHUTDOWN)});
        return sent && port.stopSending() ? 0 : 2;
    });
    ASSERT_TRUE(server.claimed());
    whenConnected([this] { core.gui->requestAccepted(std::make_unique<client::QuitGameRequest>()); });
    playSinglePlayer();
    EXPECT_TRUE(core.process.isDone()) << "a notice would wait here for a click";
    EXPECT_EQ(server.result(), 0);
}

// The same end in the order that puts a reset ahead of the shutdown, forced: the client has
// replied to the response and reads nothing more until the server has sent its shutdown and gone
// with that reply unread. The shutdown behind the reset still ends the client.
TEST_F(ConnectionTest, AShutdownBehindTheResetOfAServerGoneWithAReplyUnreadEndsTheClientWithoutANotice)
{
    test::GoSignal responseTaken;
    test::ServerScript server("Zel-Server", [&](test::PortServer& port) {
        PortPacket quit;
        if (!handshake(port, documents::connectResponse(3)) || !port.next(quit) || !port.reply(quit, 1)
            || !port.sendDataUnanswered({documents::response(27, true)}) || !responseTaken.await())
            return 1;
        if (!port.hasUnread())
            return 2; // no reply left unread, no reset: the order is not the one to test
        return port.sendDataUnanswered({documents::view(documents::SHUTDOWN)}) && port.stopSending() ? 0 : 3;
    });
    ASSERT_TRUE(server.claimed());
    whenConnected([this] { core.gui->requestAccepted(std::make_unique<client::QuitGameRequest>()); });
    // on a later pass of the client's loop, which reads nothing while this runs
    driver.during([&] {
        responseTaken.give();
        server.result();
    });
    expectNotice("Server connection has been lost");
    playSinglePlayer();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front(), "") << "the notice of a lost connection showed";
    EXPECT_EQ(server.result(), 0);
}

// The client looks for the port five times, 0.6 s apart: the notice comes no sooner than 3 s
// after the server program started (less the moment its start takes).
TEST_F(ConnectionTest, AServerTooSlowToOpenItsPortIsNotFoundAndLeftRunning)
{
    const ServerStandIn server(4);
    std::filesystem::file_time_type noticed;
    driver.step([&] {
        noticed = std::filesystem::file_time_type::clock::now();
        return test::hasWindow(test::GuiDriver::dump(), "Important");
    }, "the window \"Important\"");
    expectNotice("Can't find game server");
    playSinglePlayer(server.path());
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(core.gui->isConnected());
    EXPECT_TRUE(server.runs()) << "left running";
    EXPECT_GE(noticed - std::filesystem::last_write_time(server.path() + ".pid"), std::chrono::milliseconds(2800));
}

// The server started for a single-player game listens on the loopback address only and ends with
// the client; one killed under it is a lost connection.
TEST_F(ConnectionTest, TheServerItStartsEndsWithTheClient)
{
    const ServerStandIn server(0);
    whenConnected([&] { core.process.setDone(); });
    playSinglePlayer(server.path());
    EXPECT_TRUE(core.gui->isConnected());
    core.gui.reset();
    EXPECT_TRUE(server.ends()) << "QuitGame ended it";
}

TEST_F(ConnectionTest, ALocalServerKilledIsALostConnection)
{
    const ServerStandIn server(0);
    whenConnected([&] { ::kill(server.pid(), SIGKILL); });
    expectNotice("Server connection has been lost");
    playSinglePlayer(server.path());
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_EQ(notices.size(), 1u);
}

// A first start, as a new user has it: no preferences, so the screen-mode requester asks; then
// the mode dialog, whose "Single Player Game" starts the server and connects to it.
TEST_F(ConnectionTest, AFirstStartAsksForAModeThenSinglePlayerConnects)
{
    std::filesystem::remove(core.configuration.preferencesPath());
    const ServerStandIn server(0);
    driver.click("", "OK");
    driver.click("Choose Mode", "Single Player Game");
    whenConnected([&] { core.process.setDone(); });
    GuiInterface& gui = core.start({server.path(), "Zel-Lua", "Zel-Server"});
    gui.run();
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_TRUE(gui.isConnected());
    core.gui.reset();
    EXPECT_TRUE(server.ends());
}
