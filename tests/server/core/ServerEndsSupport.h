#pragma once

// A server process of its own in a private port directory, listening on a free loopback port,
// with short deadlines; peers are plain sockets of the test, and a recording listener stands
// for the players.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/socket_error.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "server/core/ClientSocket.h"
#include "server/core/ServerProcess.h"
#include "server/core/ServerSocket.h"
#include "server/core/ServerSocketListener.h"
#include "tests/Watchdog.h"
#include "tests/support/PrivatePortDirectory.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace test {

using namespace std::chrono_literals;

// How long a peer may stall a frame or refuse to read here.
constexpr auto SHORT_DEADLINE = 300ms;

inline std::string frameOf(const std::string& document)
{
    uint8_t length[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(static_cast<uint32_t>(document.size()), length);
    return std::string(reinterpret_cast<char*>(length), sizeof length) + document;
}

inline std::string lengthOnly(uint32_t length, size_t bytes = platform::FRAME_HEADER_SIZE)
{
    uint8_t header[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(length, header);
    return std::string(reinterpret_cast<char*>(header), bytes);
}

// One TCP peer of the server, on loopback.
class Peer {
public:
    explicit Peer(uint16_t port, int receiveBuffer = 0)
        : m_fd(platform::tcpSocket())
    {
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        EXPECT_TRUE(platform::tcpConnect(m_fd, "127.0.0.1", port));
    }
    ~Peer() { platform::closeQuietly(m_fd); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void send(const std::string& bytes) const
    {
        if (!bytes.empty()) {
            ASSERT_EQ(platform::sendBytes(m_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        }
    }
    void close() { platform::closeQuietly(m_fd); m_fd = -1; }
    int descriptor() const { return m_fd; }
    // Closes with a reset instead of an orderly end.
    void reset()
    {
        const linger hard{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        close();
    }
    bool hasData() const
    {
        pollfd entry{m_fd, POLLIN, 0};
        return ::poll(&entry, 1, 0) == 1;
    }
    // Whether the server has closed the connection, waiting at most timeoutMs for it.
    bool closedByServer(int timeoutMs = 5000) const
    {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) != 1)
            return false;
        char byte;
        return platform::receiveBytes(m_fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0;
    }
    bool closedNow() const { return closedByServer(0); }
    // The document of the next frame that has arrived whole.
    std::string takeFrame() const
    {
        uint8_t header[platform::FRAME_HEADER_SIZE];
        EXPECT_EQ(platform::receiveBytes(m_fd, header, sizeof header, MSG_WAITALL), 4);
        std::string document(platform::decodeFrameLength(header), '\0');
        if (!document.empty()) {
            EXPECT_EQ(platform::receiveBytes(m_fd, document.data(), document.size(), MSG_WAITALL),
                      static_cast<ssize_t>(document.size()));
        }
        return document;
    }

private:
    int m_fd;
};

// Stands for the players: keeps every connection, receives each frame into a player's buffer
// (a frame admits the peer, as a Connect does), records what came ("frame:<document>" or "error:<number>") and sends the document back. A
// failure drops the connection.
class RecordingListener : public ServerSocketListener {
public:
    void socketAccepted(std::shared_ptr<ClientSocket> socket) override
    {
        if (refuseNext) {
            refuseNext = false;
            throw std::bad_alloc();
        }
        sockets.push_back(std::move(socket));
        events.emplace_back();
        order.push_back("accepted");
    }

    void socketReady(Socket& ready) override
    {
        const auto found = std::find_if(sockets.begin(), sockets.end(),
                                        [&](const auto& socket) { return socket.get() == &ready; });
        if (found == sockets.end())
            return;
        const size_t index = static_cast<size_t>(found - sockets.begin());
        const std::shared_ptr<ClientSocket> socket = *found;
        ByteBuffer buffer(platform::SERVER_RECEIVE_LIMIT);
        try {
            if (!socket->receive(buffer))
                return record(index, "nothing");
            record(index, "frame:" + std::string(reinterpret_cast<char*>(buffer.getData()), buffer.getPosition()));
            socket->admit(true);
            buffer.flip();
            socket->send(buffer);
        } catch (const socket_error& error) {
            record(index, "error:" + std::to_string(error.getError()));
            sockets[index].reset();
        }
        if (onReady)
            onReady(index);
    }

    void record(size_t index, const std::string& event)
    {
        events[index].push_back(event);
        order.push_back("socket " + std::to_string(index));
    }

    std::vector<std::shared_ptr<ClientSocket>> sockets;
    std::vector<std::vector<std::string>> events;
    std::vector<std::string> order;
    std::function<void(size_t)> onReady;
    bool refuseNext = false;
};

class ServerEndsTest : public ::testing::Test {
protected:
    // The deadlines are short so that the tests of them are quick.
    explicit ServerEndsTest(std::chrono::milliseconds deadline = SHORT_DEADLINE)
        : m_process(20ms, deadline)
    {
        ::setenv("ZEL_TCP_PORT", "0", 1);
    }
    ~ServerEndsTest() override { ::unsetenv("ZEL_TCP_PORT"); }

    void listen()
    {
        m_process.listen(&m_listener);
        m_port = m_process.getServerSocket()->getPort();
    }

    // Runs wait steps until the condition holds (the watchdog ends a test that never gets there).
    void runUntil(const std::function<bool()>& done)
    {
        while (!done())
            m_process.wait();
    }

    std::unique_ptr<Peer> connectPeer()
    {
        auto peer = std::make_unique<Peer>(m_port);
        const size_t before = m_listener.sockets.size();
        runUntil([&] { return m_listener.sockets.size() > before; });
        return peer;
    }

    // Whether an accepted peer still gets its document back.
    void expectServed(Peer& peer, size_t index, const std::string& document)
    {
        const size_t before = m_listener.events[index].size();
        peer.send(frameOf(document));
        runUntil([&] { return m_listener.events[index].size() > before; });
        EXPECT_EQ(m_listener.events[index].back(), "frame:" + document);
        EXPECT_EQ(peer.takeFrame(), document);
    }

    Watchdog m_watchdog{20};
    PrivatePortDirectory m_directory;
    ServerProcess m_process;
    RecordingListener m_listener;
    uint16_t m_port = 0;
};

} // namespace test
