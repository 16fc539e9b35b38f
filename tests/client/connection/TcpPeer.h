#pragma once

// The server's end of one TCP connection, for server scripts that run in a second process.

#include "platform/Tcp.h"

#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

// A frame as the wire carries it: the length, most significant byte first, then the document.
inline std::string frame(const std::string& document)
{
    uint8_t length[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(static_cast<uint32_t>(document.size()), length);
    return std::string(reinterpret_cast<char*>(length), sizeof length) + document;
}

class TcpPeer {
public:
    explicit TcpPeer(int fd)
        : m_fd(fd)
    {
    }
    ~TcpPeer() { ::close(m_fd); }
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    bool send(const std::string& bytes)
    {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // The client's next document; none when the client has closed or 5 seconds passed.
    std::optional<std::string> receiveFrame()
    {
        std::string header;
        if (!receive(platform::FRAME_HEADER_SIZE, header))
            return std::nullopt;
        uint8_t length[platform::FRAME_HEADER_SIZE];
        header.copy(reinterpret_cast<char*>(length), sizeof length);
        std::string document;
        if (!receive(platform::decodeFrameLength(length), document))
            return std::nullopt;
        return document;
    }

    // Whether the client closes the connection without sending anything more.
    bool clientCloses()
    {
        std::string rest;
        return !receive(1, rest) && rest.empty() && m_closed;
    }

private:
    bool receive(size_t count, std::string& out)
    {
        char bytes[4096];
        while (out.size() < count) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 5000) != 1)
                return false;
            const ssize_t got = ::recv(m_fd, bytes, std::min(sizeof bytes, count - out.size()), 0);
            if (got <= 0) {
                m_closed = got == 0;
                return false;
            }
            out.append(bytes, static_cast<size_t>(got));
        }
        return true;
    }

    int m_fd;
    bool m_closed = false;
};

} // namespace test
