#include "client/views/ChangeScreenModeRequest.h"
#include "client/connection/GameMasterClientPort.h"
#include "client/requests/GameRequests.h"
#include "client/connection/port_connect_failed.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemSignal.h"
#include "tests/Watchdog.h"
#include "tests/client/connection/ConnectionTestSupport.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/client/RecordingApplication.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PortServer.h"
#include "tests/support/PrivatePortDirectory.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace client;
using platform::PortPacket;
using Names = std::vector<std::string>;

namespace {

const char* const NAME = "Zel-Server";

// The server's side of a handshake: takes the client's request and answers it with the document.
bool answer(test::PortServer& server, const std::string& response)
{
    PortPacket request;
    return server.next(request) && server.document() == documents::CONNECT_REQUEST && server.reply(request, 1)
        && server.sendData(response) == 1;
}

// The client's one disconnect, and nothing after it.
bool disconnects(test::PortServer& server)
{
    PortPacket message;
    return server.next(message) && message.command == platform::PORT_DISCONNECT && server.reply(message, 1)
        && server.clientGone();
}

// A client connection in this process against a server script in a second one, whose exit code
// tells which of its checks failed (0: all held).
class GameMasterClientPortTest : public ::testing::Test {
protected:
    void startServer(std::function<int(test::PortServer&)> script)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        m_server = std::make_unique<test::ChildProcess>([&]() -> int {
            ::close(ready[0]);
            test::PortServer server(NAME);
            if (!server.claimed() || ::write(ready[1], "+", 1) != 1)
                return 90;
            ::close(ready[1]);
            return script(server);
        });
        ::close(ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        m_connection = std::make_unique<GameMasterClientPort>(m_application, NAME, m_process);
    }
    std::unique_ptr<GameMasterResponse> request()
    {
        return m_connection->doRequest(std::make_unique<ConnectRequest>(3u, 4u));
    }
    // Ends the connection and the server: the server's exit code.
    int finish()
    {
        m_connection.reset();
        return m_server->wait();
    }
    // A slot that runs in the first turn of the next wait.
    void duringNextWait(std::function<void()> action)
    {
        m_slot = m_signal->connect(std::move(action));
        m_signal->raise();
    }

    Watchdog m_watchdog;
    test::PrivatePortDirectory m_directory;
    test::GoSignal m_go;
    SystemProcess m_process{20ms};
    std::shared_ptr<SystemSignal> m_signal = m_process.createSignal();
    boost::signals2::scoped_connection m_slot;
    RecordingApplication m_application;
    std::unique_ptr<test::ChildProcess> m_server;
    std::unique_ptr<GameMasterClientPort> m_connection;
};

} // namespace

TEST_F(GameMasterClientPortTest, MissingOrRefusingPortFailsTheConstruction)
{
    try {
        GameMasterClientPort connection(m_application, NAME, m_process);
        ADD_FAILURE() << "no port: connected";
    } catch (const port_connect_failed& failure) {
        EXPECT_EQ(failure.getName(), NAME);
    }
    m_server = std::make_unique<test::ChildProcess>([] {
        test::PortServer server(NAME);
        return server.claimed() && server.acceptClient(0) ? 0 : 1;
    });
    for (int tries = 0; !PortConnection::portExists(NAME); ++tries) {
        ASSERT_LT(tries, 5000);
        ::usleep(1000);
    }
    EXPECT_THROW(GameMasterClientPort(m_application, NAME, m_process), port_connect_failed);
    EXPECT_EQ(m_server->wait(), 0);
}

// V1 and V2 arrive while the request is being sent, V3 after its response R: R comes back first,
// then the views in arrival order, none of them inside the request.
TEST_F(GameMasterClientPortTest, ResponseComesBeforeTheViewsOfItsWait)
{
    startServer([](test::PortServer& server) {
        PortPacket request;
        if (!server.acceptClient() || !server.next(request) || server.document() != documents::CONNECT_REQUEST)
            return 1;
        if (server.sendData(documents::view(documents::START_GAME)) != 1
            || server.sendData(documents::view(documents::REFRESH)) != 1 || !server.reply(request, 1))
            return 2;
        if (server.sendData(documents::connectResponse(3)) != 1
            || server.sendData(documents::view(documents::STOP_GAME)) != 1)
            return 3;
        return disconnects(server) ? 0 : 4;
    });
    const auto response = request();
    EXPECT_EQ(test::releaseOf(response), 3u);
    EXPECT_TRUE(response->isAccepted());
    EXPECT_TRUE(m_application.m_handled.empty());
    test::waitUntil(m_process, [&] { return m_application.m_handled.size() == 3; });
    EXPECT_EQ(m_application.m_handled, (Names{"handleStartGame", "handleRefresh", "handleStopGame"}));
    EXPECT_EQ(finish(), 0) << "exactly one disconnect";
}

// The views that have come are taken together and handled in one batch, not one a turn of the
// loop, so that the screen is drawn once for them.
TEST_F(GameMasterClientPortTest, ViewsThatHaveComeAreHandledTogether)
{
    int sent[2];
    ASSERT_EQ(::pipe(sent), 0);
    startServer([&sent](test::PortServer& server) {
        if (!server.acceptClient()
            || !server.sendDataUnanswered({documents::view(documents::START_GAME), documents::view(documents::REFRESH),
                                           documents::view(documents::STOP_GAME)})
            || ::write(sent[1], "+", 1) != 1)
            return 1;
        return server.awaitReplies(3) && disconnects(server) ? 0 : 2;
    });
    char byte = 0;
    ASSERT_EQ(::read(sent[0], &byte, 1), 1);
    ::close(sent[0]);
    ::close(sent[1]);
    test::waitUntil(m_process, [&] { return !m_application.m_handled.empty(); });
    EXPECT_EQ(m_application.m_handled, (Names{"handleStartGame", "handleRefresh", "handleStopGame"}));
    EXPECT_EQ(finish(), 0);
}

TEST_F(GameMasterClientPortTest, NestedRequestIsRefused)
{
    startServer([this](test::PortServer& server) {
        PortPacket request;
        if (!server.acceptClient() || !server.next(request) || !server.reply(request, 1) || !m_go.await())
            return 1;
        return server.sendData(documents::connectResponse(3)) == 1 && disconnects(server) ? 0 : 2;
    });
    bool refused = false;
    duringNextWait([&] {
        refused = request() == nullptr;
        m_go.give();
    });
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_TRUE(refused);
    EXPECT_EQ(finish(), 0) << "the nested request was never sent";
}

// A response no request waits for, a view without kind and a view whose handler throws are each
// dropped alone: the next view is handled and the next request gets its own response.
TEST_F(GameMasterClientPortTest, StrayResponsesAndFailingViewsCostOnlyThemselves)
{
    startServer([](test::PortServer& server) {
        if (!server.acceptClient())
            return 1;
        for (const std::string& document :
             {documents::connectResponse(9), documents::view(documents::NO_KIND), documents::view(documents::SHUTDOWN),
              documents::view(documents::START_GAME)})
            if (server.sendData(document) != 1)
                return 2;
        return answer(server, documents::connectResponse(3)) && disconnects(server) ? 0 : 3;
    });
    m_application.m_throwing = {"handleShutdown"};
    test::waitUntil(m_process, [&] { return m_application.m_handled.size() == 2; });
    EXPECT_EQ(m_application.m_handled, (Names{"handleShutdown", "handleStartGame"}));
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(finish(), 0);
}

// A response whose number has no kind or whose body does not read still ends the wait of its
// request, which then comes back empty; the next request is answered as usual.
TEST_F(GameMasterClientPortTest, UnreadableResponseEndsTheWait)
{
    startServer([](test::PortServer& server) {
        return server.acceptClient() && answer(server, documents::response(31, true))
                && answer(server, documents::response(65, true)) && answer(server, documents::connectResponse(3))
                && disconnects(server)
            ? 0
            : 1;
    });
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(m_application.m_losses, 0);
    EXPECT_EQ(finish(), 0);
}

// A failure of another listener ends the first wait; the response that comes for it later is
// never taken for the answer to the second request.
TEST_F(GameMasterClientPortTest, ResponseAfterItsWaitEndedIsDropped)
{
    startServer([](test::PortServer& server) {
        PortPacket first;
        PortPacket second;
        if (!server.acceptClient() || !server.next(first) || !server.reply(first, 1) || !server.next(second)
            || !server.reply(second, 1))
            return 1;
        return server.sendData(documents::connectResponse(1)) == 1 && server.sendData(documents::connectResponse(3)) == 1
                && disconnects(server)
            ? 0
            : 2;
    });
    duringNextWait([] { throw std::runtime_error("another listener"); });
    EXPECT_EQ(request(), nullptr);
    m_slot.disconnect();
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(finish(), 0);
}

TEST_F(GameMasterClientPortTest, ServerGoneDuringTheHandshakeIsAFailedHandshake)
{
    startServer([](test::PortServer& server) {
        PortPacket request;
        return server.acceptClient() && server.next(request) ? 0 : 1; // and goes without a reply
    });
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(m_application.m_losses, 0);
    EXPECT_EQ(finish(), 0);
}

TEST_F(GameMasterClientPortTest, ServerGoneDuringAWaitIsOneLoss)
{
    startServer([](test::PortServer& server) {
        PortPacket request;
        return server.acceptClient() && answer(server, documents::connectResponse(3)) && server.next(request)
                && server.reply(request, 1)
            ? 0
            : 1; // and goes without the response
    });
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(m_application.m_losses, 1);
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(m_application.m_losses, 1);
    EXPECT_EQ(finish(), 0);
}

TEST_F(GameMasterClientPortTest, PostedViewGoesOnALaterTurn)
{
    startServer([](test::PortServer& server) { return server.acceptClient() && disconnects(server) ? 0 : 1; });
    EXPECT_EQ(m_connection->doRequest(nullptr), nullptr);
    m_connection->postViewRequest(nullptr);
    m_connection->postViewRequest(std::make_unique<ChangeScreenModeRequest>(1u, 800u, 600u, 24u, true));
    EXPECT_TRUE(m_application.m_handled.empty());
    test::waitUntil(m_process, [&] { return !m_application.m_handled.empty(); });
    EXPECT_EQ(m_application.m_handled, Names{"handleChangeScreenMode"});
    EXPECT_EQ(m_application.m_hadBody, std::vector<bool>{true});
    EXPECT_EQ(finish(), 0);
}
