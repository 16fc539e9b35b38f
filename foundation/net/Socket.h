#pragma once

// The client's end of a TCP connection to a server. Each document travels as one frame: its
// length as 4 bytes, most significant first, then its bytes.

#include "foundation/system/WaitableSocket.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/uio.h>

class ByteBuffer;
class SocketListener;
class SystemProcess;

// Owns one TCP descriptor.
class SocketDescriptor {
public:
    // Throws socket_error with the system's error number when no socket can be made.
    SocketDescriptor();
    // Takes over a connected descriptor.
    explicit SocketDescriptor(int fd) noexcept : m_fd(fd) {}
    ~SocketDescriptor();
    SocketDescriptor(const SocketDescriptor&) = delete;
    SocketDescriptor& operator=(const SocketDescriptor&) = delete;

    int get() const noexcept { return m_fd; }

private:
    int m_fd;
};

class Socket : public WaitableSocket {
public:
    // How long a send waits before it looks at the process's done flag again, and how long a
    // frame that has begun may stall before its receive is given up.
    static constexpr std::chrono::milliseconds TRANSFER_TIMEOUT{5000};

    // Not connected; tells listener (when not null) when the wait finds it readable.
    Socket(SystemProcess& process, SocketListener* listener, std::chrono::milliseconds transferTimeout = TRANSFER_TIMEOUT);
    ~Socket() override;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Connects to a dotted IPv4 address, on the port after it ("address:port") or else the game's
    // port, and enters the wait's read set.
    // False when already open (nothing changes) or when the connection fails; throws
    // socket_error when no socket can be made.
    bool connect(const std::string& address);
    // Leaves the read set and closes; nothing when closed.
    virtual void close();

    bool isOpen() const override { return m_open; }
    // The descriptor while open; throws std::bad_alloc when there is none.
    int getDescriptor() const override;

    // Sends the buffer's [0, limit) as one frame. False when the process was marked done before
    // all was sent; socket_error 57 when not open or the peer has closed, 55 for a limit of 0,
    // the system's number for other failures.
    bool write(ByteBuffer& buffer);
    // Reads at most one frame into the buffer (position = its length); returns whether more bytes
    // wait behind it. False with position 0 when no whole length has arrived, or when the process
    // was marked done during the transfer. socket_error 57 when not open or the peer has closed
    // or failed (also in the middle of a length), 55 for a capacity of 0 or a frame longer than
    // the capacity (its length consumed), ETIMEDOUT when a begun frame stalled for the transfer
    // time-out. A peer's close, failure or stall closes the socket.
    bool read(ByteBuffer& buffer);
    // Tells the listener that the socket is readable.
    void notify() override;

protected:
    // The end of a connection another side made (accepted): open, in the read set, with the
    // transfer time-outs set.
    Socket(SystemProcess& process, SocketListener* listener, int connectedFd, std::chrono::milliseconds transferTimeout);

private:
    bool sendAll(iovec* parts, int count);
    bool receiveAll(uint8_t* bytes, uint32_t count);
    uint32_t pendingBytes();
    void awaitLength();
    [[noreturn]] void peerClosed();
    [[noreturn]] void stalled();
    bool mayGoOn(ssize_t result);

    SystemProcess& m_process;
    std::unique_ptr<SocketDescriptor> m_descriptor;
    bool m_open = false;
    SocketListener* m_listener;
    std::chrono::milliseconds m_transferTimeout;
    // Since when part of a frame's length has been waiting; none while no length is begun.
    std::optional<std::chrono::steady_clock::time_point> m_lengthBegun;
};
