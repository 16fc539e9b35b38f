#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "tests/Watchdog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PortServer.h"
#include "tests/support/PrivatePortDirectory.h"

#include <functional>
#include <poll.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::PortPacket;

namespace {

const char* const NAME = "Zel-Server";

std::unique_ptr<ByteBuffer> document(const std::string& text)
{
    auto buffer = std::make_unique<ByteBuffer>(static_cast<uint32_t>(text.size()));
    buffer->put(text);
    return buffer;
}

std::string text(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getLimit());
}

// A client connection in this process; the server's side of each test runs a script in a
// second process, whose exit code tells which of its checks failed (0: all held).
class PortConnectionTest : public ::testing::Test {
protected:
    PortConnectionTest()
    {
        m_signal->connect([this] {
            ++m_firings;
            if (auto received = m_connection->receive())
                m_received.push_back(text(*received));
        });
    }

    // Starts the server script in a child and returns once it has claimed its port.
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
    }

    // Runs the wait loop until the condition holds (the watchdog ends a hang).
    void waitUntil(const std::function<bool()>& condition)
    {
        while (!condition())
            m_process.wait();
    }

    Watchdog m_watchdog;
    test::PrivatePortDirectory m_directory;
    SystemProcess m_process{20ms};
    std::shared_ptr<SystemSignal> m_signal = m_process.createSignal();
    std::unique_ptr<PortConnection> m_connection = std::make_unique<PortConnection>(m_signal);
    std::unique_ptr<test::ChildProcess> m_server;
    std::vector<std::string> m_received;
    int m_firings = 0;
};

} // namespace

TEST_F(PortConnectionTest, UnknownPortIsNotFound)
{
    EXPECT_FALSE(PortConnection::portExists(NAME));
    EXPECT_FALSE(m_connection->connect(NAME));
    EXPECT_FALSE(m_connection->isConnected());
    EXPECT_FALSE(m_connection->send(document("<Zel/>").get()));
    EXPECT_FALSE(m_connection->disconnect());
    EXPECT_EQ(m_connection->receive(), nullptr);
    EXPECT_TRUE(m_connection->isPortEmpty());
    EXPECT_THROW(PortConnection(nullptr), std::invalid_argument);
}

TEST_F(PortConnectionTest, RefusedConnectLeavesItNotConnected)
{
    startServer([](test::PortServer& server) { return server.acceptClient(0) && server.clientGone() ? 0 : 1; });
    EXPECT_TRUE(PortConnection::portExists(NAME));
    EXPECT_FALSE(m_connection->connect(NAME));
    EXPECT_FALSE(m_connection->isConnected());
    m_connection.reset();
    EXPECT_EQ(m_server->wait(), 0);
}

// The server sends views while the client's request waits, then the response: the views are
// answered before the send returns and come out in arrival order, one per firing of the signal.
TEST_F(PortConnectionTest, ServerMessagesDuringASendAreAnsweredAndQueuedInOrder)
{
    startServer([](test::PortServer& server) {
        PortPacket request;
        if (!server.acceptClient() || !server.next(request) || server.document() != "<request/>")
            return 1;
        for (const char* view : {"<view 1/>", "<view 2/>", "<view 3/>"})
            if (server.sendData(view) != 1)
                return 2;
        if (server.sendData("", 0, 0) != 1 || server.sendShortData() != 1)
            return 3; // not documents, yet taken while the client waits
        if (!server.reply(request, 1))
            return 4;
        if (server.sendData("dropped", 0) != 0 || server.sendData("mismatch", 1, 3) != 0 || server.sendShortData() != 0)
            return 5; // outside a send, what is not a whole document is refused
        if (server.sendData("<response/>") != 1)
            return 6;
        if (!server.answerDisconnect())
            return 7;
        return server.clientGone() ? 0 : 8; // exactly one disconnect
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    EXPECT_TRUE(m_connection->isConnected());
    EXPECT_EQ(m_connection->receive(), nullptr) << "nothing there: returns at once";

    EXPECT_TRUE(m_connection->send(document("<request/>").get()));
    EXPECT_TRUE(m_received.empty()) << "nothing is handed out inside the send";
    waitUntil([&] { return m_received.size() == 4; });
    EXPECT_EQ(m_received, (std::vector<std::string>{"<view 1/>", "<view 2/>", "<view 3/>", "<response/>"}));

    m_connection.reset();
    EXPECT_EQ(m_server->wait(), 0);
}

// The reply to a response rides with the next request, in its packet, so that the server wakes
// once for both; with no request after it, it goes before the client's wait sleeps.
TEST_F(PortConnectionTest, TheReplyToAResponseRidesWithTheNextRequestOrGoesBeforeTheWaitSleeps)
{
    startServer([](test::PortServer& server) {
        PortPacket request;
        if (!server.acceptClient() || !server.next(request) || server.replyWithData(request, 1, "<one/>") != 1)
            return 1;
        if (!server.holdsMore() || !server.next(request) || server.document() != "<second/>")
            return 2; // not in the reply's packet
        if (server.replyWithData(request, 1, "<two/>") != 1 || server.holdsMore())
            return 3; // held until the disconnect
        if (!server.answerDisconnect())
            return 4;
        return server.clientGone() ? 0 : 5;
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    EXPECT_TRUE(m_connection->send(document("<first/>").get()));
    EXPECT_TRUE(m_connection->send(document("<second/>").get()));
    waitUntil([&] { return m_received.size() == 2; });
    EXPECT_EQ(m_received, (std::vector<std::string>{"<one/>", "<two/>"}));
    m_process.wait(); // sleeps
    m_connection.reset();
    EXPECT_EQ(m_server->wait(), 0);
}

// Packets that carry several messages, as the server sends them: with the connect's answer, on
// their own, and the request's reply with its response. Each document is kept and handed out in
// order, every message answered.
TEST_F(PortConnectionTest, MessagesSentTogetherAreEachAnsweredAndKeptInOrder)
{
    startServer([](test::PortServer& server) {
        PortPacket request;
        if (!server.acceptClient(1, "<welcome/>"))
            return 1;
        if (!server.sendDataTogether({"<view 1/>", "<view 2/>", "<view 3/>"}))
            return 2;
        if (!server.next(request) || server.document() != "<request/>"
            || server.replyWithData(request, 1, "<response/>") != 1)
            return 3;
        if (!server.answerDisconnect())
            return 4;
        return server.clientGone() ? 0 : 5;
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    waitUntil([&] { return m_received.size() == 4; });
    EXPECT_TRUE(m_connection->send(document("<request/>").get()));
    waitUntil([&] { return m_received.size() == 5; });
    EXPECT_EQ(m_received, (std::vector<std::string>{"<welcome/>", "<view 1/>", "<view 2/>", "<view 3/>", "<response/>"}));
    m_connection.reset();
    EXPECT_EQ(m_server->wait(), 0);
}

// Views the server sent one by one, each in its packet, are all answered by the first receive
// that looks: a client busy between receives must not let the server's deadline pass. The
// documents still come one a call.
TEST_F(PortConnectionTest, OneReceiveAnswersEveryMessageWaitingAndKeepsTheRest)
{
    int sent[2], replied[2];
    ASSERT_EQ(::pipe(sent), 0);
    ASSERT_EQ(::pipe(replied), 0);
    startServer([&](test::PortServer& server) {
        if (!server.acceptClient() || !server.sendDataUnanswered({"<view 1/>", "<view 2/>", "<view 3/>"})
            || ::write(sent[1], "+", 1) != 1)
            return 1;
        if (!server.awaitReplies(3) || ::write(replied[1], "+", 1) != 1)
            return 2;
        if (!server.answerDisconnect())
            return 3;
        return server.clientGone() ? 0 : 4;
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    char byte;
    ASSERT_EQ(::read(sent[0], &byte, 1), 1);
    auto first = m_connection->receive();
    ASSERT_TRUE(first);
    EXPECT_EQ(text(*first), "<view 1/>");
    pollfd answered{replied[0], POLLIN, 0};
    EXPECT_EQ(::poll(&answered, 1, 5000), 1) << "the server still waits for replies after the first receive";
    waitUntil([&] { return m_received.size() == 2; });
    EXPECT_EQ(m_received, (std::vector<std::string>{"<view 2/>", "<view 3/>"}));
    m_connection.reset();
    EXPECT_EQ(m_server->wait(), 0);
    for (const int end : {sent[0], sent[1], replied[0], replied[1]})
        ::close(end);
}

// The documents that came before the server went are handed out first, and then the loss: a
// client sees the answer to its last request, not only that the server has gone.
TEST_F(PortConnectionTest, DocumentsThatCameBeforeTheServerWentAreHandedOutFirst)
{
    int ended[2];
    ASSERT_EQ(::pipe(ended), 0);
    startServer([&](test::PortServer& server) {
        if (!server.acceptClient() || !server.sendDataUnanswered({"<last 1/>", "<last 2/>"}) || !server.stopSending()
            || ::write(ended[1], "+", 1) != 1)
            return 1;
        return server.awaitReplies(2) ? 0 : 2;
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    char byte;
    ASSERT_EQ(::read(ended[0], &byte, 1), 1);
    for (int turn = 0; turn < 20 && (m_connection->isConnected() || m_received.size() < 2); ++turn)
        m_process.wait();
    EXPECT_EQ(m_received, (std::vector<std::string>{"<last 1/>", "<last 2/>"}));
    EXPECT_FALSE(m_connection->isConnected());
    EXPECT_EQ(m_server->wait(), 0);
    ::close(ended[0]);
    ::close(ended[1]);
}

TEST_F(PortConnectionTest, RefusedDisconnectStaysConnectedAndDestructionDisconnectsOnce)
{
    startServer([](test::PortServer& server) {
        PortPacket message;
        if (!server.acceptClient() || !server.answerDisconnect(0))
            return 1;
        if (!server.next(message) || server.document() != "<still here/>" || !server.reply(message, 1))
            return 2;
        if (server.sendData("<unread/>") != 0)
            return 3; // answered unaccepted when the connection is destroyed
        if (!server.answerDisconnect())
            return 4;
        return server.clientGone() ? 0 : 5;
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    EXPECT_FALSE(m_connection->disconnect());
    EXPECT_TRUE(m_connection->isConnected());
    EXPECT_TRUE(m_connection->send(document("<still here/>").get()));
    while (m_connection->isPortEmpty()) // not the wait loop: that would take the message
        ::usleep(1000);
    m_connection.reset(); // answers what waits, then sends one disconnect
    EXPECT_EQ(m_server->wait(), 0);
}

TEST_F(PortConnectionTest, SendsNothingWithoutADocument)
{
    startServer([](test::PortServer& server) {
        if (!server.acceptClient() || !server.answerDisconnect())
            return 1; // the first message is the disconnect: nothing else was sent
        return server.clientGone() ? 0 : 2;
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    ByteBuffer empty(0);
    EXPECT_FALSE(m_connection->send(nullptr));
    EXPECT_FALSE(m_connection->send(&empty));
    ByteBuffer oversize(platform::PORT_DOCUMENT_LIMIT + 1);
    EXPECT_FALSE(m_connection->send(&oversize)) << "refused, never cut";
    EXPECT_TRUE(m_connection->isConnected());
    EXPECT_TRUE(m_connection->disconnect());
    EXPECT_FALSE(m_connection->isConnected());
    EXPECT_FALSE(m_connection->disconnect());
    EXPECT_EQ(m_server->wait(), 0);
}

TEST_F(PortConnectionTest, KilledServerEndsTheSendAsAFailure)
{
    startServer([](test::PortServer& server) {
        PortPacket request;
        if (server.acceptClient() && server.next(request))
            ::kill(::getpid(), SIGKILL); // dies while the client waits for the reply
        return 1;
    });
    ASSERT_TRUE(m_connection->connect(NAME));
    EXPECT_FALSE(m_connection->send(document("<request/>").get()));
    EXPECT_FALSE(m_connection->isConnected());
    EXPECT_EQ(m_server->wait(), 128 + SIGKILL);
    m_process.wait(); // the lost connection no longer wakes the loop
    m_process.wait();
    EXPECT_EQ(m_firings, 0);
    EXPECT_FALSE(m_connection->send(document("<again/>").get()));
}

TEST_F(PortConnectionTest, ServerGoneBetweenRequestsIsSeenByTheWait)
{
    startServer([](test::PortServer& server) { return server.acceptClient() ? 0 : 1; });
    ASSERT_TRUE(m_connection->connect(NAME));
    EXPECT_EQ(m_server->wait(), 0);
    waitUntil([&] { return !m_connection->isConnected(); });
    const int firings = m_firings;
    m_process.wait();
    EXPECT_EQ(m_firings, firings) << "the closed connection is out of the wait";
}
