// Finding and connecting to a local server's port never waits on the server, and a second
// connect leaves the first connection with the server.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "platform/PortDirectory.h"
#include "platform/Posix.h"
#include "platform/PublicPort.h"
#include "tests/Watchdog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PrivatePortDirectory.h"

#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

using namespace std::chrono_literals;
using platform::PortChannel;
using platform::PortPacket;
using platform::PublicPort;

namespace {

const char* const NAME = "Zel-Server";

class PortLookupTest : public ::testing::Test {
protected:
    // Connects raw sockets to the port without their being accepted, until its queue refuses.
    std::vector<int> fillQueue()
    {
        // The braces zero the whole address, so no stray bytes follow the path that is copied in
        // below.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = platform::portPath(NAME);
        // The one extra byte copies the terminating null, so sun_path ends as a C string.
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        std::vector<int> queued;
        // The loop normally ends when a connect is refused; the bound of 1000 ends it should the
        // port go on taking connections.
        for (int tries = 0; tries < 1000; ++tries) {
            // On a full queue a blocking Unix socket would wait inside connect. SOCK_NONBLOCK
            // makes it fail with EAGAIN instead, and that is how the loop learns that the queue is
            // full.
            const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                // errno is checked before the close, which may change it.
                EXPECT_EQ(errno, EAGAIN);
                platform::closeQuietly(fd);
                break;
            }
            queued.push_back(fd);
        }
        // The caller owns these descriptors and has to close them.
        return queued;
    }

    Watchdog m_watchdog;
    test::PrivatePortDirectory m_directory;
    SystemProcess m_process{20ms};
    // Initialised from m_process, so it has to be declared after it; members are built in the
    // order of their declaration.
    std::shared_ptr<SystemSignal> m_signal = m_process.createSignal();
};

// The server's side of the second-connect test: answers a message and reports its result.
bool answer(PortChannel& channel, uint32_t command, uint32_t value = 0)
{
    PortPacket message;
    if (channel.receive(message, true) != PortChannel::Received::PACKET || message.kind != platform::PORT_MESSAGE
        || message.command != command)
        return false;
    // The received packet is turned into the reply: only kind, result and value are overwritten,
    // so the other fields go back as they came.
    message.kind = platform::PORT_REPLY;
    message.result = 1;
    message.value = value;
    return channel.send(message);
}

// Waits up to five seconds for a client, accepts it and answers its connect message with
// serverPort as the value. A time-out, a failed accept or a different first message gives null,
// and the caller checks for that.
std::unique_ptr<PortChannel> acceptConnect(PublicPort& port, uint32_t serverPort)
{
    pollfd entry{port.getDescriptor(), POLLIN, 0};
    if (::poll(&entry, 1, 5000) != 1)
        return nullptr;
    auto channel = port.accept();
    // The conditional yields a new unique_ptr, since its other branch is nullptr, so the channel
    // has to be moved into it explicitly; a unique_ptr cannot be copied.
    return channel && answer(*channel, platform::PORT_CONNECT, serverPort) ? std::move(channel) : nullptr;
}

// Sends text as one document for the client, waits for the reply and returns its result. A failed
// send, a closed channel or a packet that is not a reply gives -1, which differs from the 1 the
// test expects for a document that was taken.
int64_t sendData(PortChannel& channel, const std::string& text)
{
    const PortPacket data{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, 1,
                          static_cast<uint32_t>(text.size()), true};
    PortPacket answer;
    if (!channel.send(data, text.data(), static_cast<uint32_t>(text.size()))
        || channel.receive(answer, true) != PortChannel::Received::PACKET || answer.kind != platform::PORT_REPLY)
        return -1;
    return answer.result;
}

} // namespace

TEST_F(PortLookupTest, APortWhoseQueueIsFullIsFoundWithoutWaiting)
{
    // The port is claimed but nothing here accepts from it, so each raw connection stays in the
    // queue.
    auto port = PublicPort::claim(NAME);
    ASSERT_NE(port, nullptr);
    const std::vector<int> queued = fillQueue();
    ASSERT_FALSE(queued.empty());
    EXPECT_TRUE(PortConnection::portExists(NAME)) << "returns at once";
    PortConnection connection(m_signal);
    EXPECT_FALSE(connection.connect(NAME)) << "refused at once: the port takes no more";
    EXPECT_FALSE(connection.isConnected());
    // Closed only after the checks, which need the sockets to be in place while the port is looked
    // up and connected to.
    for (int fd : queued)
        platform::closeQuietly(fd);
}

TEST_F(PortLookupTest, ALookUpLeavesThePortNothingToAccept)
{
    auto port = PublicPort::claim(NAME);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(PortConnection::portExists(NAME));
    EXPECT_TRUE(PublicPort::exists(NAME));
    // A listening descriptor is readable when a connection waits to be accepted, so this would
    // show a look-up that had connected to the port.
    EXPECT_FALSE(platform::isReadable(port->getDescriptor())) << "no connection waits";
    EXPECT_EQ(port->accept(), nullptr);
}

TEST_F(PortLookupTest, ASecondConnectLeavesTheFirstConnectionWithTheServer)
{
    // The pipe orders the two processes: the child writes one byte once it has claimed the port,
    // and the parent reads that byte before it connects.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The body runs in the child, where a failed gtest check would not reach the parent. Each step
    // therefore returns its own number, which the parent gets from wait(): 90 for the set-up, 1 to
    // 5 for the steps that follow, 0 for success.
    test::ChildProcess server([&]() -> int {
        ::close(ready[0]);
        auto port = PublicPort::claim(NAME);
        if (!port || ::write(ready[1], "+", 1) != 1)
            return 90;
        // Accepted in the order in which the parent connects. The values 7 and 8 give the two
        // connections different server ports.
        auto first = acceptConnect(*port, 7);
        auto second = acceptConnect(*port, 8);
        if (!first || !second)
            return 1;
        // Sent only after the second connect has been answered, so the document travels on a
        // connection the client has already followed with a newer one.
        if (sendData(*first, "<on the first/>") != 1)
            return 2; // still there, and its documents are taken
        PortPacket message;
        if (second->receive(message, true) != PortChannel::Received::PACKET || message.command != platform::PORT_DATA_FOR_SERVER
            || std::string(reinterpret_cast<const char*>(second->getDocument()), second->getDocumentSize()) != "<request/>")
            return 3; // sends go to the new connection
        message.kind = platform::PORT_REPLY;
        message.result = 1;
        // The disconnect message comes when the parent resets its connection; it has to be
        // answered before the channels are expected to close.
        if (!second->send(message) || !answer(*second, platform::PORT_DISCONNECT))
            return 4;
        if (second->receive(message, true) != PortChannel::Received::CLOSED
            || first->receive(message, true) != PortChannel::Received::CLOSED)
            return 5; // one disconnect, on the new connection; the first ends with the client
        return 0;
    });
    ::close(ready[1]);
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    auto connection = std::make_unique<PortConnection>(m_signal);
    std::vector<std::string> received;
    // The callback refers to both locals and calls through connection, so it must not run after
    // connection.reset(); the test does no more waiting from there on. An empty result from
    // receive is skipped.
    m_signal->connect([&] {
        if (auto document = connection->receive())
            received.emplace_back(reinterpret_cast<const char*>(document->getData()), document->getLimit());
    });
    ASSERT_TRUE(connection->connect(NAME));
    // The same object connects to the same name again without disconnecting first, which is the
    // case under test.
    ASSERT_TRUE(connection->connect(NAME));
    // A wait can end without a document having arrived, so it is repeated until the callback has
    // stored one.
    while (received.empty())
        m_process.wait();
    EXPECT_EQ(received, std::vector<std::string>{"<on the first/>"});
    ByteBuffer request(10);
    request.put(std::string("<request/>"));
    EXPECT_TRUE(connection->send(&request));
    // Has to come before server.wait(): the child stays in its last receives until the client
    // disconnects and closes both connections, so waiting for it first would not end.
    connection.reset();
    EXPECT_EQ(server.wait(), 0);
}
