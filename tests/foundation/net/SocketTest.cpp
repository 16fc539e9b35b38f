/*
 * Checks how Socket cuts a byte stream into frames, what it refuses, and how it acts once closed,
 * left by its peer or used in a process that is done. Most tests send bytes as the server, then
 * call read and compare both its result, which tells whether more is waiting, and the buffer.
 * Others run the process's wait and look at what the listener counted. Where it matters what a
 * read consumed, the bytes still pending on the descriptor are checked as well.
 */
#include "tests/foundation/net/SocketFixture.h"
#include "tests/support/ChildProcess.h"

#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>

using namespace std::chrono_literals;

using test::SocketTest;
using test::contents;
using test::frame;

TEST_F(SocketTest, ConnectsOnlyWhenClosedAndOnlyToAnAddressThatListens)
{
    EXPECT_TRUE(m_socket->isOpen());
    EXPECT_FALSE(m_socket->connect("127.0.0.1")) << "already open";
    EXPECT_TRUE(m_socket->isOpen());

    auto other = m_process.createSocket(nullptr);
    EXPECT_FALSE(other->connect("localhost")) << "no name is looked up";
    EXPECT_FALSE(other->connect("not an address"));
    // Only the listener goes; the accepted connection stays open. Setting the member to -1 keeps
    // TearDown from closing the same number again.
    platform::closeQuietly(m_listener);
    m_listener = -1;
    EXPECT_FALSE(other->connect("127.0.0.1")) << "nothing listens any more";
    EXPECT_FALSE(other->isOpen());
    EXPECT_THROW(other->getDescriptor(), std::bad_alloc);
}

TEST_F(SocketTest, FramesThatArriveTogetherAreReadOneByOne)
{
    struct Case {
        const char* what;
        std::string segment;
        std::vector<std::pair<std::string, bool>> reads; // document, more waiting
    };
    // In "two frames" the first read returns true because "second!" is still waiting, and the
    // second returns false. An empty frame counts as a read of its own: it stores nothing, yet
    // returns true when another frame follows.
    const std::vector<Case> cases = {
        {"one frame", frame("<Zel/>"), {{"<Zel/>", false}}},
        {"two frames", frame("first") + frame("second!"), {{"first", true}, {"second!", false}}},
        {"an empty frame", frame("") + frame("x"), {{"", true}, {"x", false}}},
        {"three length bytes", frame("abc").substr(0, 3), {{"", false}}},
    };
    // The cases share one connection, so each has to read all it sent. Only the last leaves bytes
    // behind, and the lines after the loop complete them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serverSends(c.segment);
        for (const auto& [document, more] : c.reads) {
            ByteBuffer buffer(64);
            EXPECT_EQ(m_socket->read(buffer), more);
            EXPECT_EQ(contents(buffer), document);
        }
    }
    // The three length bytes were not consumed: with the rest, the next read has the frame.
    serverSends(frame("abc").substr(3));
    ByteBuffer buffer(64);
    EXPECT_FALSE(m_socket->read(buffer));
    EXPECT_EQ(contents(buffer), "abc");
}

TEST_F(SocketTest, AFrameCutInTwoIsReadWholeWhenItsRestArrives)
{
    const std::string second = frame("the second document");
    // The cut falls inside the body: nine bytes are the four of the length and "the s". The reader
    // thus knows the size of the second frame but does not have all of it.
    serverSends(frame("first") + second.substr(0, 9));
    // The rest comes from another process, because the read below keeps this one busy until the
    // frame is whole. The delay lets that read begin before the rest is sent.
    test::ChildProcess server([&] {
        ::usleep(100 * 1000);
        const std::string rest = second.substr(9);
        return ::send(m_peer, rest.data(), rest.size(), 0) == static_cast<ssize_t>(rest.size()) ? 0 : 1;
    });
    ByteBuffer buffer(64);
    // True although the second frame is incomplete: its first bytes are already waiting.
    EXPECT_TRUE(m_socket->read(buffer));
    EXPECT_EQ(contents(buffer), "first");
    EXPECT_FALSE(m_socket->read(buffer));
    EXPECT_EQ(contents(buffer), "the second document");
    EXPECT_EQ(server.wait(), 0);
}

TEST_F(SocketTest, AFrameOverTheLimitIsRefusedAfterItsLength)
{
    struct Case {
        const char* what;
        uint32_t capacity;
        std::string segment;
        int leftUnread;
    };
    const uint32_t client = platform::CLIENT_RECEIVE_LIMIT;
    const uint32_t server = platform::SERVER_RECEIVE_LIMIT;
    // The length is consumed and the body is not: 17 bytes for a buffer of 16 leave 17 unread. The
    // last case is a length alone, so nothing is left; its explicit count of 4 keeps the zero
    // bytes, at which a plain C string would end.
    const std::vector<Case> cases = {
        {"one byte over", 16, frame(std::string(17, 'x')), 17},
        {"one byte over the client's limit", client, frame(std::string(client + 1, 'x')), int(client + 1)},
        {"one byte over the server's limit", server, frame(std::string(server + 1, 'x')), int(server + 1)},
        {"length with the top bit set", 16, std::string("\x80\0\0\0", 4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serverSends(c.segment);
        ByteBuffer buffer(c.capacity);
        try {
            m_socket->read(buffer);
            ADD_FAILURE() << "read a frame over the limit";
        } catch (const socket_error& error) {
            EXPECT_EQ(error.getError(), socket_error::NO_BUFFER_SPACE);
        }
        // A refused frame does not close the connection; its body is still there for the caller to
        // deal with.
        EXPECT_TRUE(m_socket->isOpen());
        EXPECT_EQ(platform::pendingBytes(m_socket->getDescriptor()), c.leftUnread);
        // The unread body is taken off by hand, as the next case's read would otherwise take its
        // first bytes for a length. One recv may return less than asked for, hence the loop.
        std::string drain(static_cast<size_t>(c.leftUnread), '\0');
        for (size_t drained = 0; drained < drain.size();) {
            const ssize_t got = ::recv(m_socket->getDescriptor(), drain.data() + drained, drain.size() - drained, 0);
            ASSERT_GT(got, 0);
            drained += static_cast<size_t>(got);
        }
    }
    ByteBuffer exact(client);
    serverSends(frame(std::string(client, 'y')));
    EXPECT_FALSE(m_socket->read(exact));
    EXPECT_EQ(exact.getPosition(), client) << "a frame at the client's limit is taken";
}

TEST_F(SocketTest, WriteSendsExactlyOneFrame)
{
    ByteBuffer document(8);
    document.put(std::string("<Zel/>"));
    // The flip makes the six bytes just put the part to be written.
    document.flip();
    ASSERT_TRUE(m_socket->write(document));
    char received[16];
    pollfd entry{m_peer, POLLIN, 0};
    ASSERT_EQ(::poll(&entry, 1, 5000), 1);
    // The frame is 4 + 6 = 10 bytes and the array holds 16, so surplus bytes that came with it
    // would show in the comparison.
    const ssize_t got = ::recv(m_peer, received, sizeof received, 0);
    EXPECT_EQ(std::string(received, static_cast<size_t>(got)), frame("<Zel/>"));

    ByteBuffer empty(8);
    // Flipped with nothing put, the buffer has no bytes to send, and write refuses it instead of
    // sending a bare length.
    empty.flip();
    try {
        m_socket->write(empty);
        ADD_FAILURE() << "wrote an empty frame";
    } catch (const socket_error& error) {
        EXPECT_EQ(error.getError(), socket_error::NO_BUFFER_SPACE);
    }
    // No frame is waiting here: a buffer without room is refused for itself.
    ByteBuffer none(0);
    EXPECT_THROW(m_socket->read(none), socket_error);
}

TEST_F(SocketTest, ClosedSocketRefusesTransfers)
{
    m_socket->close();
    EXPECT_FALSE(m_socket->isOpen());
    ByteBuffer buffer(8);
    // Both directions have to report the same error, so a caller can treat a closed socket alike
    // in either.
    for (bool writing : {true, false}) {
        SCOPED_TRACE(writing ? "write" : "read");
        try {
            writing ? m_socket->write(buffer) : m_socket->read(buffer);
            ADD_FAILURE() << "transfer on a closed socket";
        } catch (const socket_error& error) {
            EXPECT_EQ(error.getError(), socket_error::NOT_CONNECTED);
        }
    }
}

TEST_F(SocketTest, PeerCloseIsSeenAndTheSocketLeavesTheWait)
{
    platform::closeQuietly(m_peer);
    m_peer = -1;
    // The close makes the socket ready, so the listener is called; its read fails, and that
    // failure closes the socket.
    m_process.wait();
    EXPECT_EQ(m_counter.m_calls, 1);
    EXPECT_EQ(m_counter.m_error, socket_error::NOT_CONNECTED);
    EXPECT_FALSE(m_socket->isOpen());
    m_process.wait(); // times out: the closed socket is not waited on
    m_process.wait();
    EXPECT_EQ(m_counter.m_calls, 1);
}

TEST_F(SocketTest, FrameWaitingToBeReadIsServedByTheWait)
{
    serverSends(frame("view"));
    // One wait calls the listener once, and its read takes the whole frame, so the second wait
    // finds nothing.
    m_process.wait();
    EXPECT_EQ(m_counter.m_calls, 1);
    EXPECT_EQ(m_counter.m_error, 0);
    m_process.wait();
    EXPECT_EQ(m_counter.m_calls, 1) << "nothing more to read";
}

// Once the process is done, an abandoned transfer reports that nothing more can be read, so a
// caller that reads while read returns true comes to an end.
TEST_F(SocketTest, DoneProcessEndsTransfersWithoutMoreToRead)
{
    serverSends(frame("one") + frame("two"));
    m_process.setDone();
    ByteBuffer buffer(16);
    int reads = 0;
    // The first read returns false although two frames are waiting, so the body is not entered.
    // The assertion in it stops the loop should read go on returning true.
    while (m_socket->read(buffer))
        ASSERT_LT(++reads, 3);
    EXPECT_EQ(buffer.getPosition(), 0u);
    // Two frames of 4 + 3 bytes each are still there.
    EXPECT_EQ(platform::pendingBytes(m_socket->getDescriptor()), 14) << "nothing consumed";
    ByteBuffer document(4);
    document.put(std::string("text"));
    document.flip();
    // An abandoned write returns false and does not throw, unlike a write on a closed socket.
    EXPECT_FALSE(m_socket->write(document));
}
