// How a connection ends while a frame is incomplete: the peer's close or failure is seen at once,
// and a peer that sends no more of a begun frame is given up after the transfer time-out.

#include "tests/foundation/net/SocketFixture.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/socket.h>

using namespace std::chrono_literals;

using test::SocketTest;
using test::frame;

namespace {

class SocketEndTest : public SocketTest {
protected:
    std::chrono::milliseconds transferTimeout() const override { return 100ms; }

    // The error of the first read that fails; reads that find no whole length come before it.
    int32_t errorOfReads()
    {
        for (int reads = 0; reads < 10000; ++reads) {
            try {
                ByteBuffer buffer(64);
                m_socket->read(buffer);
            } catch (const socket_error& error) {
                return error.getError();
            }
            ::usleep(1000);
        }
        return 0;
    }

    void reconnect()
    {
        m_socket->close();
        platform::closeQuietly(m_peer);
        ASSERT_TRUE(m_socket->connect("127.0.0.1"));
        m_peer = ::accept(m_listener, nullptr, nullptr);
        ASSERT_GE(m_peer, 0);
    }
};

} // namespace

TEST_F(SocketEndTest, APeerThatGoesAfterPartOfALengthEndsTheConnection)
{
    struct Case {
        const char* what;
        bool reset; // otherwise an orderly close
    };
    for (const Case c : {Case{"close", false}, Case{"reset", true}}) {
        SCOPED_TRACE(c.what);
        m_counter = {};
        reconnect();
        serverSends(frame("document").substr(0, 2));
        ByteBuffer buffer(64);
        EXPECT_FALSE(m_socket->read(buffer)) << "a live peer: nothing yet";
        EXPECT_EQ(platform::pendingBytes(m_socket->getDescriptor()), 2) << "nothing consumed";
        if (c.reset) {
            const linger abort{1, 0};
            ::setsockopt(m_peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        platform::closeQuietly(m_peer);
        m_peer = -1;
        m_process.wait();
        EXPECT_EQ(m_counter.m_calls, 1);
        EXPECT_EQ(m_counter.m_error, socket_error::NOT_CONNECTED) << "the read fails as any close does";
        EXPECT_FALSE(m_socket->isOpen());
        m_process.wait();
        m_process.wait();
        EXPECT_EQ(m_counter.m_calls, 1) << "the socket has left the wait";
    }
}

TEST_F(SocketEndTest, APeerThatStallsInAFrameIsGivenUp)
{
    struct Case {
        const char* what;
        std::string sent;
    };
    const Case cases[] = {
        {"in the middle of a length", frame("document").substr(0, 3)},
        {"in the middle of a body", frame("document").substr(0, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reconnect();
        serverSends(c.sent);
        EXPECT_EQ(errorOfReads(), ETIMEDOUT);
        EXPECT_FALSE(m_socket->isOpen()) << "what follows could not be told from a new frame";
    }
}
