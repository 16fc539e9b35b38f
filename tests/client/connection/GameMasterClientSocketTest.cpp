#include "client/views/ChangeScreenModeRequest.h"
#include "client/connection/GameMasterClientSocket.h"
#include "client/requests/GameRequests.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/net/Socket.h"
#include "foundation/system/SystemSignal.h"
#include "platform/Posix.h"
#include "tests/Watchdog.h"
#include "tests/client/connection/ConnectionTestSupport.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/client/RecordingApplication.h"
#include "tests/client/connection/TcpPeer.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/socket.h>

using namespace std::chrono_literals;
using namespace client;
using Names = std::vector<std::string>;
using test::frame;

namespace {

// Short waits keep the tests quick; nothing is measured against them.
constexpr auto MESSAGE_TIMEOUT = 300ms;
constexpr auto TRANSFER_TIMEOUT = 300ms;

// The server's side of a handshake that the client's request opens.
bool answer(test::TcpPeer& peer, const std::string& response)
{
    return peer.receiveFrame() == documents::CONNECT_REQUEST && peer.send(frame(response));
}

// A view whose body cannot be written.
class UnwritableView final : public ViewRequestKind<ViewRequestId::REFRESH> {
public:
    void read(XmlReader&) override {}
    void write(XmlWriter&) const override { throw std::runtime_error("unwritable"); }
};

// A client connection in this process against a server script in a second one, whose exit code
// tells which of its checks failed (0: all held). The connection's lines on standard output are
// captured.
class GameMasterClientSocketTest : public ::testing::Test {
protected:
    GameMasterClientSocketTest()
    {
        m_listener = platform::tcpListen("127.0.0.1", 0, 4);
        ::setenv("ZEL_TCP_PORT", std::to_string(platform::tcpBoundPort(m_listener)).c_str(), 1);
        testing::internal::CaptureStdout();
    }
    ~GameMasterClientSocketTest() override
    {
        if (!m_outputTaken)
            testing::internal::GetCapturedStdout();
        ::unsetenv("ZEL_TCP_PORT");
        platform::closeQuietly(m_listener);
    }

    void startServer(std::function<int(test::TcpPeer&)> script)
    {
        ASSERT_GE(m_listener, 0);
        m_server = std::make_unique<test::ChildProcess>([&]() -> int {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return 90;
            test::TcpPeer peer(fd);
            return script(peer);
        });
        ASSERT_TRUE(m_connection->getSocket().connect("127.0.0.1"));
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
    std::string output()
    {
        m_outputTaken = true;
        return testing::internal::GetCapturedStdout();
    }
    void duringNextWait(std::function<void()> action)
    {
        m_slot = m_signal->connect(std::move(action));
        m_signal->raise();
    }

    Watchdog m_watchdog;
    int m_listener = -1;
    bool m_outputTaken = false;
    test::GoSignal m_go;
    SystemProcess m_process{20ms};
    std::shared_ptr<SystemSignal> m_signal = m_process.createSignal();
    boost::signals2::scoped_connection m_slot;
    RecordingApplication m_application;
    std::unique_ptr<test::ChildProcess> m_server;
    std::unique_ptr<GameMasterClientSocket> m_connection
        = std::make_unique<GameMasterClientSocket>(m_application, m_process, MESSAGE_TIMEOUT, TRANSFER_TIMEOUT);
};

} // namespace

// V1, V2, the response R and V3 in one burst: R comes back first, then V1, V2, V3. Destroying the
// connection only closes it: nothing more is sent.
TEST_F(GameMasterClientSocketTest, ResponseComesBeforeTheViewsOfItsWait)
{
    startServer([](test::TcpPeer& peer) {
        if (peer.receiveFrame() != documents::CONNECT_REQUEST)
            return 1;
        if (!peer.send(frame(documents::view(documents::START_GAME)) + frame(documents::view(documents::REFRESH))
                       + frame(documents::connectResponse(3)) + frame(documents::view(documents::STOP_GAME))))
            return 2;
        return peer.clientCloses() ? 0 : 3;
    });
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_TRUE(m_application.m_handled.empty());
    test::waitUntil(m_process, [&] { return m_application.m_handled.size() == 3; });
    EXPECT_EQ(m_application.m_handled, (Names{"handleStartGame", "handleRefresh", "handleStopGame"}));
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "");
}

TEST_F(GameMasterClientSocketTest, NestedRequestIsRefused)
{
    startServer([this](test::TcpPeer& peer) {
        if (peer.receiveFrame() != documents::CONNECT_REQUEST || !m_go.await())
            return 1;
        return peer.send(frame(documents::connectResponse(3))) && peer.clientCloses() ? 0 : 2;
    });
    bool refused = false;
    duringNextWait([&] {
        refused = request() == nullptr;
        m_go.give();
    });
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_TRUE(refused);
    EXPECT_EQ(finish(), 0) << "the nested request was never sent";
    EXPECT_EQ(output(), "doRequest refused recursive call\n");
}

// A handler's own request keeps the views of its wait; the view read after it comes behind them.
TEST_F(GameMasterClientSocketTest, ViewsAroundAHandlersOwnRequestKeepArrivalOrder)
{
    startServer([](test::TcpPeer& peer) {
        if (!peer.send(frame(documents::view(documents::START_GAME))) || peer.receiveFrame() != documents::CONNECT_REQUEST)
            return 1;
        if (!peer.send(frame(documents::view(documents::REFRESH)) + frame(documents::connectResponse(3))
                       + frame(documents::view(documents::STOP_GAME))))
            return 2;
        return peer.clientCloses() ? 0 : 3;
    });
    uint32_t answered = 0;
    m_application.m_onHandle = [&](const std::string& name) {
        if (name == "handleStartGame")
            answered = test::releaseOf(request());
    };
    test::waitUntil(m_process, [&] { return m_application.m_handled.size() == 3; });
    EXPECT_EQ(answered, 3u);
    EXPECT_EQ(m_application.m_handled, (Names{"handleStartGame", "handleRefresh", "handleStopGame"}));
    EXPECT_EQ(finish(), 0);
}

// Views that came during the first request are handed on before the second is sent; the one
// whose handler throws costs only itself, and the second request still goes and is answered.
TEST_F(GameMasterClientSocketTest, FailingViewBeforeASendCostsOnlyItself)
{
    startServer([](test::TcpPeer& peer) {
        if (peer.receiveFrame() != documents::CONNECT_REQUEST
            || !peer.send(frame(documents::view(documents::SHUTDOWN)) + frame(documents::view(documents::START_GAME))
                          + frame(documents::connectResponse(1))))
            return 1;
        return answer(peer, documents::connectResponse(3)) && peer.clientCloses() ? 0 : 2;
    });
    m_application.m_throwing = {"handleShutdown"};
    EXPECT_EQ(test::releaseOf(request()), 1u);
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(m_application.m_handled, (Names{"handleShutdown", "handleStartGame"}));
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "processMessages() exception\n");
}

// One trouble while no request waits, then a view that shows it was got over.
struct Trouble {
    const char* name;
    std::string bytes;
    const char* line;
};

class TroubleLineTest : public GameMasterClientSocketTest, public ::testing::WithParamInterface<Trouble> {};

TEST_P(TroubleLineTest, PrintsItsLineAndGoesOn)
{
    startServer([](test::TcpPeer& peer) {
        if (!peer.send(GetParam().bytes + frame(documents::view(documents::START_GAME))))
            return 1;
        return peer.clientCloses() ? 0 : 2;
    });
    m_application.m_throwing = {"handleShutdown"};
    test::waitUntil(m_process, [&] { return !m_application.m_handled.empty() && m_application.m_handled.back() == "handleStartGame"; });
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), GetParam().line);
    EXPECT_EQ(m_application.m_losses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, TroubleLineTest,
    ::testing::Values(
        Trouble{"EmptyFrame", frame(""), "dropped empty message\n"},
        Trouble{"StrayResponse", frame(documents::connectResponse(9)), "dropped invalid GameMasterResponse\n"},
        Trouble{"OtherFamily", frame(documents::CONNECT_REQUEST), "dropped invalid message\n"},
        Trouble{"NotXml", frame("<Zel><Type>"), "processMessages() exception\n"},
        Trouble{"OtherRoot", frame(DECLARATION + "<Lez><Type>ViewRequest</Type><Id>1</Id></Lez>"),
                "processMessages() exception\n"},
        Trouble{"ResponseWithoutKind", frame(documents::response(31, true)), "dropped invalid GameMasterResponse\n"},
        Trouble{"UnknownView", frame(documents::view(documents::NO_KIND)), ""},
        Trouble{"ThrowingHandler", frame(documents::view(documents::SHUTDOWN)), "processMessages() exception\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A broken frame on an established connection: the socket is closed at once and the
// application hears of one loss; later requests fail without another.
struct Break {
    const char* name;
    std::string bytes;
    bool staysOpen; // the server keeps the connection and sends nothing more
};

class BrokenFrameTest : public GameMasterClientSocketTest, public ::testing::WithParamInterface<Break> {};

TEST_P(BrokenFrameTest, ClosesAndTellsOneLoss)
{
    startServer([this](test::TcpPeer& peer) {
        if (!answer(peer, documents::connectResponse(3)) || !peer.send(GetParam().bytes))
            return 1;
        return !GetParam().staysOpen || m_go.await() ? 0 : 2;
    });
    EXPECT_EQ(test::releaseOf(request()), 3u);
    test::waitUntil(m_process, [&] { return m_application.m_losses > 0; });
    EXPECT_FALSE(m_connection->isConnected());
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(m_application.m_losses, 1);
    m_go.give();
    EXPECT_EQ(finish(), 0);
}

std::string header(uint32_t length)
{
    return frame(std::string(length, 'x')).substr(0, platform::FRAME_HEADER_SIZE);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, BrokenFrameTest,
    ::testing::Values(Break{"LongerThanTheLimit", header(platform::CLIENT_RECEIVE_LIMIT + 1) + "<Zel>", true},
                      Break{"CutShort", header(100) + "<Zel>", false},
                      Break{"StallInTheBody", header(100) + "<Zel>", true},
                      Break{"StallInTheLength", header(100).substr(0, 2), true},
                      Break{"CloseInTheLength", header(100).substr(0, 2), false},
                      Break{"Closed", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame's length that comes in pieces: one line for each new count of its bytes, however long
// each piece waits, and the frame is read once whole.
TEST_F(GameMasterClientSocketTest, LengthInPiecesPrintsOneLineForEachCount)
{
    m_connection = std::make_unique<GameMasterClientSocket>(m_application, m_process, MESSAGE_TIMEOUT, 10s);
    const std::string whole = frame(documents::view(documents::START_GAME));
    startServer([&](test::TcpPeer& peer) {
        return peer.send(whole.substr(0, 1)) && m_go.await() && peer.send(whole.substr(1, 2)) && m_go.await()
                && peer.send(whole.substr(3)) && peer.clientCloses()
            ? 0
            : 1;
    });
    const int fd = m_connection->getSocket().getDescriptor();
    for (const int count : {1, 3}) {
        test::waitUntil(m_process, [&] { return platform::pendingBytes(fd) == count; });
        const auto until = std::chrono::steady_clock::now() + 200ms;
        test::waitUntil(m_process, [&] { return std::chrono::steady_clock::now() >= until; });
        m_go.give();
    }
    test::waitUntil(m_process, [&] { return !m_application.m_handled.empty(); });
    EXPECT_EQ(m_application.m_handled, Names{"handleStartGame"});
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "dropped empty message\ndropped empty message\n");
    EXPECT_EQ(m_application.m_losses, 0);
}

TEST_F(GameMasterClientSocketTest, LossDuringAWaitEndsItAtOnce)
{
    startServer([](test::TcpPeer& peer) {
        return answer(peer, documents::connectResponse(3)) && peer.receiveFrame() && peer.send(header(100) + "<Zel>")
            ? 0
            : 1; // and closes
    });
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(m_application.m_losses, 1);
    EXPECT_FALSE(m_connection->isConnected());
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "") << "no time-out: the wait ended with the loss";
}

// A response whose number has no kind or whose body does not read still ends the wait of its
// request, which then comes back empty, and settles nothing owed: the next request gets its own.
TEST_F(GameMasterClientSocketTest, UnreadableResponseEndsTheWait)
{
    startServer([](test::TcpPeer& peer) {
        return answer(peer, documents::response(31, true)) && answer(peer, documents::response(65, true))
                && answer(peer, documents::connectResponse(3)) && peer.clientCloses()
            ? 0
            : 1;
    });
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "processMessages() exception\nprocessMessages() exception\n");
}

// Until the server accepts the handshake, a missing answer or a closed connection is a failed
// request, not a lost connection.
TEST_F(GameMasterClientSocketTest, FailedHandshakeIsNoLoss)
{
    startServer([](test::TcpPeer& peer) { return peer.receiveFrame() && peer.receiveFrame() ? 0 : 1; });
    EXPECT_EQ(request(), nullptr) << "never answered";
    EXPECT_TRUE(m_connection->isConnected());
    EXPECT_EQ(request(), nullptr) << "closed";
    EXPECT_EQ(m_application.m_losses, 0);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "message timer expired\n");
}

// The answer to a request that timed out arrives during the next request's wait: it is dropped,
// and the next request gets its own answer.
TEST_F(GameMasterClientSocketTest, LateAnswerAfterATimeOutIsDropped)
{
    startServer([](test::TcpPeer& peer) {
        if (peer.receiveFrame() != documents::CONNECT_REQUEST || peer.receiveFrame() != documents::CONNECT_REQUEST)
            return 1;
        return peer.send(frame(documents::connectResponse(1)) + frame(documents::connectResponse(3)))
                && peer.clientCloses()
            ? 0
            : 2;
    });
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(m_application.m_losses, 0);
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "message timer expired\ndropped invalid GameMasterResponse\n");
}

TEST_F(GameMasterClientSocketTest, TimeOutOfAnEstablishedConnectionIsALoss)
{
    startServer([](test::TcpPeer& peer) {
        return answer(peer, documents::connectResponse(3)) && peer.receiveFrame() && peer.clientCloses() ? 0 : 1;
    });
    EXPECT_EQ(test::releaseOf(request()), 3u);
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(m_application.m_losses, 1);
    EXPECT_FALSE(m_connection->isConnected());
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(output(), "message timer expired\n");
}

TEST_F(GameMasterClientSocketTest, RequestWithoutConnectionFails)
{
    EXPECT_EQ(m_connection->doRequest(nullptr), nullptr);
    EXPECT_EQ(request(), nullptr);
    EXPECT_EQ(m_application.m_losses, 0);
    EXPECT_EQ(output(), "doRequest exception\n");
}

TEST_F(GameMasterClientSocketTest, PostedViewGoesOnALaterTurn)
{
    m_connection->postViewRequest(nullptr);
    m_connection->postViewRequest(std::make_unique<UnwritableView>());
    m_connection->postViewRequest(std::make_unique<ChangeScreenModeRequest>(1u, 800u, 600u, 24u, true));
    EXPECT_TRUE(m_application.m_handled.empty());
    test::waitUntil(m_process, [&] { return !m_application.m_handled.empty(); });
    EXPECT_EQ(m_application.m_handled, Names{"handleChangeScreenMode"});
    EXPECT_EQ(m_application.m_hadBody, std::vector<bool>{true});
    EXPECT_EQ(output(), "failed posting ViewRequest\n");
}
