#pragma once

#include "foundation/net/Socket.h"
#include "foundation/system/TimerListener.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ByteBuffer;
class SystemTimer;

// The server's end of one TCP connection. What arrives is read without blocking into the
// connection's own frame, so a peer that stalls mid-frame holds up nobody; the listener hears of
// the connection only once its frame is whole (or too long, stalled or ended), one frame per
// readiness. What goes out is queued and written as the socket takes it, so a peer that does not
// read holds up nobody either; the system's send buffer is kept small, so that what such a peer
// leaves unread stays in the queue, where the deadline sees it. The deadline drops the connection when a frame is not whole that
// long after its first byte, when the queue has not drained for that long, and when the peer has
// not been admitted (sent its Connect) that long after it came. A peer that has been in no game
// for that long since its Connect (or since it left its game) may be evicted to make room for a
// newcomer, whatever it has asked meanwhile. Every failure
// closes it at once; a close while the queue holds bytes resets the connection.
class ClientSocket : public Socket, public std::enable_shared_from_this<ClientSocket>, private TimerListener {
public:
    static constexpr std::chrono::milliseconds DEADLINE{10000};
    // The most a peer's outgoing queue may hold.
    static constexpr size_t QUEUE_LIMIT = 1 << 20;
    // The system's send buffer of each connection (it doubles it for its own use).
    static constexpr int SEND_BUFFER = 1 << 16;

    // The end of an accepted descriptor, open and listed with the process; while its queue holds
    // bytes, the descriptor's taking more raises writableBit (-1: nothing is raised, the queue
    // is written by the next send). Throws std::bad_alloc; the descriptor is closed then.
    static std::shared_ptr<ClientSocket> create(SystemProcess& process, SocketListener* listener, int fd,
                                                std::chrono::milliseconds deadline = DEADLINE,
                                                int writableBit = -1);
    ~ClientSocket() override;

    // Takes the whole frame that has arrived into the buffer (position = its length). False for a
    // buffer of capacity 0 or while no frame is whole. Closes the connection and throws
    // socket_error: 57 when not open or the peer has closed, 55 for a frame longer than the
    // buffer or than any frame the server takes, ETIMEDOUT for a stalled frame, a queue that did
    // not drain or a peer never admitted, the system's number for another failure.
    bool receive(ByteBuffer& buffer);
    // Queues the buffer's [0, limit) as one frame and writes what the socket takes of the queue
    // now, never waiting. False for a limit of 0. Closes the connection and throws socket_error:
    // 57 when not open or the peer has gone, 55 when the queue would hold more than QUEUE_LIMIT,
    // the system's number for another failure.
    bool send(const ByteBuffer& buffer);
    // Writes what the socket takes of the queue now; a failure closes the connection and tells
    // the listener, whose receive then throws.
    void flush();
    // The peer is a player, after a request of its: no idle deadline any more. One in no game
    // (inGame false) may be evicted once it has been so for the deadline.
    void admit(bool inGame);
    // Whether it is a player that has been in no game for the deadline.
    bool isIdleOutsideAGame() const;
    // Since when it has been a player in no game: its first admission, or its leaving a game.
    std::chrono::steady_clock::time_point outsideAGameSince() const noexcept { return m_outsideSince; }
    // Closes it as a stalled one, telling the listener.
    void evict();
    // Bytes queued and not yet taken by the socket.
    size_t queued() const noexcept { return m_outgoing.size() - m_outgoingSent; }

    // Leaves the read set, ends the writability watch and closes, with a reset when the peer has
    // not taken all that was queued; nothing when closed.
    void close() override;

    // The same connection. Not by descriptor: a closed connection's number may already be a new
    // connection's.
    bool operator==(const Socket& other) const noexcept { return this == &other; }

    // Reads what has arrived; tells the listener when the frame is ready to take. A frame the
    // listener leaves untaken closes the connection, so that unread data never keeps the wait
    // reporting it.
    void notify() override;

private:
    enum class Frame { PARTIAL, WHOLE, TOO_LONG, ENDED, STALLED, FAILED };

    ClientSocket(SystemProcess& process, SocketListener* listener, int fd, std::chrono::milliseconds deadline,
                 int writableBit);
    using Socket::read; // frames are taken with receive

    Frame take();
    bool readSome(uint8_t* bytes, uint32_t count, uint32_t& filled);
    bool writeQueued();
    std::shared_ptr<SystemTimer> startDeadline();
    void endFrame();
    void tell();
    [[noreturn]] void fail(int32_t error);
    void timerExpired(SystemTimer& timer) override;

    SystemProcess& m_process;
    std::chrono::milliseconds m_deadline;
    int m_writableBit;
    Frame m_frame = Frame::PARTIAL;
    int32_t m_error = 0;
    uint8_t m_header[4] = {};
    uint32_t m_headerFill = 0;
    uint32_t m_length = 0;
    uint32_t m_bodyFill = 0;
    std::unique_ptr<uint8_t[]> m_body;
    std::string m_outgoing;
    size_t m_outgoingSent = 0;
    std::shared_ptr<SystemTimer> m_timer;      // the frame begun
    std::shared_ptr<SystemTimer> m_drainTimer; // the queue holding bytes
    std::shared_ptr<SystemTimer> m_idleTimer;  // the peer not yet admitted
    bool m_admitted = false;
    bool m_inGame = false;
    std::chrono::steady_clock::time_point m_outsideSince;
};
