#pragma once

#include "foundation/net/Socket.h"
#include "foundation/system/TimerListener.h"

#include <chrono>
#include <cstdint>
#include <memory>

class ByteBuffer;
class SystemTimer;

// The server's end of one TCP connection. What arrives is read without blocking into the
// connection's own frame, so a peer that stalls mid-frame holds up nobody; the listener hears of
// the connection only once its frame is whole (or too long, stalled or ended), one frame per
// readiness. A frame not whole within the deadline of its first byte, and a send the peer does
// not take within the deadline, drop the connection. Every failure closes it at once.
class ClientSocket : public Socket, public std::enable_shared_from_this<ClientSocket>, private TimerListener {
public:
    static constexpr std::chrono::milliseconds DEADLINE{10000};

    // The end of an accepted descriptor, open and listed with the process. Throws
    // std::bad_alloc; the descriptor is closed then.
    static std::shared_ptr<ClientSocket> create(SystemProcess& process, SocketListener* listener, int fd,
                                                std::chrono::milliseconds deadline = DEADLINE);
    ~ClientSocket() override;

    // Takes the whole frame that has arrived into the buffer (position = its length). False for a
    // buffer of capacity 0 or while no frame is whole. Closes the connection and throws
    // socket_error: 57 when not open or the peer has closed, 55 for a frame longer than the
    // buffer or than any frame the server takes, ETIMEDOUT for a stalled frame, the system's
    // number for another failure.
    bool receive(ByteBuffer& buffer);
    // Sends the buffer's [0, limit) as one frame. False for a limit of 0 or when the server is
    // stopping; socket_error as Socket::write (ETIMEDOUT for a peer that does not read).
    bool send(ByteBuffer& buffer);

    // The same connection. Not by descriptor: a closed connection's number may already be a new
    // connection's.
    bool operator==(const Socket& other) const noexcept { return this == &other; }

    // Reads what has arrived; tells the listener when the frame is ready to take. A frame the
    // listener leaves untaken closes the connection, so that unread data never keeps the wait
    // reporting it.
    void notify() override;

private:
    enum class Frame { PARTIAL, WHOLE, TOO_LONG, ENDED, STALLED, FAILED };

    ClientSocket(SystemProcess& process, SocketListener* listener, int fd, std::chrono::milliseconds deadline);
    using Socket::read; // frames are taken with receive

    Frame take();
    bool readSome(uint8_t* bytes, uint32_t count, uint32_t& filled);
    void startDeadline();
    void endFrame();
    void tell();
    [[noreturn]] void fail(int32_t error);
    void timerExpired(SystemTimer& timer) override;

    SystemProcess& m_process;
    std::chrono::milliseconds m_deadline;
    Frame m_frame = Frame::PARTIAL;
    int32_t m_error = 0;
    uint8_t m_header[4] = {};
    uint32_t m_headerFill = 0;
    uint32_t m_length = 0;
    uint32_t m_bodyFill = 0;
    std::unique_ptr<uint8_t[]> m_body;
    std::shared_ptr<SystemTimer> m_timer;
};
