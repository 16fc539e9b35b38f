// Mode 3: the remote connection dialog against scripted TCP servers, driven from inside the
// client's wait as a user would.

#include "gui/app/ClientConnectionMessages.h"
#include "gui/app/DisconnectRemoteCommand.h"
#include "gui/app/JoinRemoteGameCommand.h"
#include "gui/app/GuiInterface.h"

#include "client/connection/GameMasterClientSocket.h"
#include "foundation/texts/Messenger.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/TcpServerScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace {

const std::string TITLE = "Remote Connection";
const std::string CANT_CONNECT = "Can't connect to game server";

class RemoteConnectionTest : public ::testing::Test {
protected:
    RemoteConnectionTest()
    {
        core.start().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
        Messenger::instance().subscribe(core.gui.get(), MessengerSubscription(this, &RemoteConnectionTest::connected));
    }
    ~RemoteConnectionTest() override
    {
        Messenger::instance().unsubscribe(core.gui.get(), MessengerSubscription(this, &RemoteConnectionTest::connected));
    }
    void connected(const ClientConnectedMessage&, PublisherKey) { ++connectedMessages; }
    void expectNotice(const std::string& text)
    {
        notices.emplace_back();
        driver.answer("Important", text, "Ok", &notices.back());
    }
    bool socketOpen() const { return core.gui->getClientSocket()->isConnected(); }
    // Waits for the dialog, types the address over the field's text and presses Connect.
    void connectTo(const std::string& address)
    {
        driver.step([] { return test::hasWindow(test::GuiDriver::dump(), TITLE); });
        driver.type(address);
        driver.during([address] {
            const std::string shown = test::GuiDriver::dump();
            EXPECT_NE(shown.find("text=\"" + address + "\""), std::string::npos) << shown;
        });
        driver.click(TITLE, "Connect");
    }

    Watchdog watchdog{40};
    test::GuiCore core;
    test::GuiDriver driver{core.process};
    std::deque<std::string> notices;
    int connectedMessages = 0;
};

// A server that answers the client's Connect and then closes its end.
int acceptsTheHandshake(test::TcpPeer& peer)
{
    return peer.receiveFrame() == documents::CONNECT_REQUEST && peer.send(test::frame(documents::connectResponse(3)))
        ? 0
        : 1;
}

} // namespace

TEST_F(RemoteConnectionTest, NothingListeningIsANoticeAndTheDialogStays)
{
    const test::ClosedTcpPort closed;
    std::string field;
    driver.step([&] {
        field = test::GuiDriver::dump();
        return test::hasWindow(field, TITLE);
    }, "the window \"Remote Connection\"");
    driver.click(TITLE, "Connect");
    expectNotice(CANT_CONNECT);
    driver.click(TITLE, "Cancel");
    EXPECT_TRUE(core.gui->connectRemote()) << "a cancel is no failure";
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_NE(field.find("text=\"0.0.0.0\""), std::string::npos) << field;
    EXPECT_NE(field.find("active"), std::string::npos) << "the text cursor in the field:\n" << field;
    EXPECT_FALSE(socketOpen());
    EXPECT_FALSE(core.gui->isConnected());
}

// The wait for the answer ends after its time without a lost connection; the next Connect sends
// the handshake again on the same socket.
TEST_F(RemoteConnectionTest, AServerThatNeverAnswersIsNoLostConnection)
{
    test::TcpServerScript server([](test::TcpPeer& peer) {
        if (peer.receiveFrame() != documents::CONNECT_REQUEST)
            return 1;
        // the second comes after the first wait's time and the notice
        for (int wait = 0; wait < 4; ++wait)
            if (const auto second = peer.receiveFrame())
                return *second == documents::CONNECT_REQUEST ? 0 : 2;
        return 3;
    });
    driver.click(TITLE, "Connect");
    expectNotice(CANT_CONNECT);
    driver.click(TITLE, "Connect");
    expectNotice(CANT_CONNECT);
    driver.click(TITLE, "Cancel");
    EXPECT_TRUE(core.gui->connectRemote());
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_EQ(notices.size(), 2u);
    core.process.wait();
    EXPECT_FALSE(core.process.isDone()) << "no lost connection";
    EXPECT_FALSE(socketOpen()) << "the cancel closed it";
    EXPECT_EQ(server.result(), 0);
}

TEST_F(RemoteConnectionTest, CancelAfterARefusedHandshakeClosesTheSocket)
{
    test::TcpServerScript server([](test::TcpPeer& peer) {
        return peer.receiveFrame() == documents::CONNECT_REQUEST
                && peer.send(test::frame(documents::connectResponse(3, false))) && peer.clientCloses()
            ? 0
            : 1;
    });
    driver.click(TITLE, "Connect");
    expectNotice(CANT_CONNECT);
    driver.click(TITLE, "Cancel");
    EXPECT_TRUE(core.gui->connectRemote());
    EXPECT_FALSE(socketOpen());
    EXPECT_FALSE(core.gui->isConnected());
    EXPECT_EQ(connectedMessages, 0);
    EXPECT_EQ(server.result(), 0);
}

// Connected: the server's numbers and address are kept and announced once; when the server then
// closes the socket, the client says so once and ends.
TEST_F(RemoteConnectionTest, AnAcceptedHandshakeConnectsAndALossEndsTheClient)
{
    test::TcpServerScript server(acceptsTheHandshake);
    driver.click(TITLE, "Connect");
    ASSERT_TRUE(core.gui->connectRemote());
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_EQ(core.gui->getServerReleaseMajor(), 3u);
    EXPECT_EQ(core.gui->getServerReleaseMinor(), 4u);
    EXPECT_EQ(core.gui->getServerVersionMajor(), 7u);
    EXPECT_EQ(core.gui->getServerVersionMinor(), 15u);
    EXPECT_EQ(core.gui->getServerAddress(), "N/A");
    core.gui->postClientConnected();
    EXPECT_EQ(connectedMessages, 1) << "one message, also when posted twice";
    EXPECT_FALSE(core.gui->connectRemote()) << "already connected";

    EXPECT_EQ(server.result(), 0); // the server has closed its end
    expectNotice("Server connection has been lost");
    core.gui->runMainLoop();
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_EQ(notices.size(), 1u);
}

// The address field takes "address:port" as a host's waiting dialog shows it: the guest joins a
// host on another port than its own.
TEST_F(RemoteConnectionTest, AHostOnAnotherPortIsJoinedByAddressAndPort)
{
    test::TcpServerScript host(acceptsTheHandshake);
    const std::string address = "127.0.0.1:" + std::to_string(host.port());
    const test::ClosedTcpPort own;
    connectTo(address);
    ASSERT_TRUE(core.gui->connectRemote());
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_EQ(host.result(), 0);
    expectNotice("Server connection has been lost");
    core.gui->runMainLoop();
    EXPECT_FALSE(driver.stepsLeft());
}

// A port that is no number from 1 to 65535 is refused as a bad address is, also where a server
// listens on the guest's own port.
TEST_F(RemoteConnectionTest, ABadPortIsRefusedLikeABadAddress)
{
    const test::TcpServerScript own;
    for (const char* address : {"127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:"}) {
        SCOPED_TRACE(address);
        connectTo(address);
        expectNotice(CANT_CONNECT);
        driver.click(TITLE, "Cancel");
        EXPECT_TRUE(core.gui->connectRemote());
        EXPECT_FALSE(driver.stepsLeft());
        EXPECT_FALSE(socketOpen());
    }
    EXPECT_EQ(notices.size(), 3u);
}

struct LossCase {
    const char* command;
    std::function<std::unique_ptr<GuiCommand>()> make;
    // What the user does in the command's own dialog first; none when it has none.
    const char* dialog;
    const char* button;
};

// A connection lost while a command waits for its answer is told once: "Server connection has
// been lost", not the command's own notice of the failed request before it.
TEST(RemoteConnectionLossTest, ALossDuringACommandIsTheOneNotice)
{
    Watchdog watchdog{60};
    const LossCase CASES[] = {
        {"Disconnect", [] { return std::make_unique<DisconnectRemoteCommand>(); }, nullptr, nullptr},
        {"Join", [] { return std::make_unique<JoinRemoteGameCommand>(); }, "Choose Nations", "Axis"},
    };
    for (const LossCase& c : CASES) {
        SCOPED_TRACE(c.command);
        test::GuiCore core;
        core.start().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
        test::GuiDriver driver{core.process};
        // the request is taken and never answered: the socket closes under it
        test::TcpServerScript server([](test::TcpPeer& peer) {
            return peer.receiveFrame() == documents::CONNECT_REQUEST
                    && peer.send(test::frame(documents::connectResponse(3))) && peer.receiveFrame()
                ? 0
                : 1;
        });
        driver.click(TITLE, "Connect");
        ASSERT_TRUE(core.gui->connectRemote());
        ASSERT_TRUE(core.gui->isConnected());
        if (c.dialog)
            driver.click(c.dialog, c.button);
        std::string shown[2];
        for (std::string& notice : shown)
            driver.answer("Important", "", "Ok", &notice);
        c.make()->execute(*core.gui);
        core.gui->runMainLoop();
        EXPECT_EQ(server.result(), 0);
        EXPECT_NE(shown[0].find("Server connection has been lost"), std::string::npos) << shown[0];
        EXPECT_EQ(shown[1], "") << "a second notice";
        EXPECT_TRUE(core.process.isDone());
    }
}
