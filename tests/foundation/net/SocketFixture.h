/*
 * Gives each test a real TCP connection within one process, with the client end under test and the
 * other end in the test's hands. Set-up listens, publishes the port number in the environment,
 * connects the client and accepts it. Tests then send raw bytes through m_peer and either read
 * from m_socket directly or run m_process, which calls the counting listener. Tear-down closes
 * whatever descriptors the test has not already closed and marked with -1.
 */
#pragma once

// A client socket connected to a loopback listener of the test; the test speaks for the server
// through the accepted end.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/Socket.h"
#include "foundation/net/SocketListener.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/net/socket_error.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/Watchdog.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

// A frame as the wire carries it.
std::string frame(const std::string& document)
{
    // The length goes in front of the document and does not count itself: "one" becomes 4 + 3 = 7
    // bytes.
    uint8_t length[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(static_cast<uint32_t>(document.size()), length);
    return std::string(reinterpret_cast<char*>(length), sizeof length) + document;
}

std::string contents(const ByteBuffer& buffer)
{
    // The position after a read marks the end of what was stored, so the buffer is not flipped
    // first.
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getPosition());
}

class CountingListener : public SocketListener {
public:
    void socketReady(Socket& socket) override
    {
        // Counted before the read, so a call whose read fails is counted too.
        ++m_calls;
        try {
            ByteBuffer buffer(64);
            socket.read(buffer);
        } catch (const socket_error& error) {
            // Keeps the error for the test instead of letting it leave the callback; it stays 0 as
            // long as no read has failed.
            m_error = error.getError();
        }
    }
    int m_calls = 0;
    int m_error = 0;
};

class SocketTest : public ::testing::Test {
protected:
    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect.
    virtual std::chrono::milliseconds transferTimeout() const { return Socket::TRANSFER_TIMEOUT; }

    void SetUp() override
    {
        // Port 0 lets the system pick a free port, which tcpBoundPort then reports.
        m_listener = platform::tcpListen("127.0.0.1", 0, 4);
        ASSERT_GE(m_listener, 0);
        ::setenv("ZEL_TCP_PORT", std::to_string(platform::tcpBoundPort(m_listener)).c_str(), 1);
        m_socket = m_process.listSocket(new Socket(m_process, &m_counter, transferTimeout()));
        ASSERT_TRUE(m_socket->connect("127.0.0.1"));
        // The system completes the connection while it is still queued, so one thread can connect
        // first and accept afterwards.
        m_peer = ::accept(m_listener, nullptr, nullptr);
        ASSERT_GE(m_peer, 0);
    }
    void TearDown() override
    {
        ::unsetenv("ZEL_TCP_PORT");
        platform::closeQuietly(m_peer);
        platform::closeQuietly(m_listener);
    }

    // Sends bytes as the server, in one piece, and waits until they have reached the client.
    void serverSends(const std::string& bytes)
    {
        ASSERT_EQ(::send(m_peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        // A finished send does not mean the bytes have arrived, so the client's pending count is
        // polled, for at most 1000 tries of a millisecond or more.
        for (int tries = 0; platform::pendingBytes(m_socket->getDescriptor()) < static_cast<int>(bytes.size()); ++tries) {
            ASSERT_LT(tries, 1000);
            ::usleep(1000);
        }
    }

    Watchdog m_watchdog;
    SystemProcess m_process{std::chrono::milliseconds(20)};
    CountingListener m_counter;
    int m_listener = -1;
    int m_peer = -1;
    std::shared_ptr<Socket> m_socket;
};

} // namespace test
