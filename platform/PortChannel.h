#pragma once

// One end of a port connection: a connected local packet socket. The messages of both ends and
// their replies travel on it, one packet each; the peer is a process of the same user.

#include "PortPacket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct iovec;

namespace platform {

class PortChannel {
public:
    enum class Received { PACKET, NOTHING, CLOSED };
    using Clock = std::chrono::steady_clock;

    // The most the outgoing queue of a channel whose sends never wait may hold.
    static constexpr size_t QUEUE_LIMIT = 1 << 20;

    // Connects to the public port of that name, never waiting; null when no live port has that
    // name (no socket, or a stale one whose program has gone) or its queue of connections is
    // full. Throws std::system_error when no socket can be made or the port directory is not
    // private, std::invalid_argument for a bad name.
    static std::unique_ptr<PortChannel> connect(const std::string& name);

    // Waits until one of the open channels has a packet, or its peer's end, waiting, and returns
    // the first such, sending their queues meanwhile; null when none is open. Throws
    // std::system_error when the wait fails.
    static PortChannel* awaitAny(std::span<PortChannel* const> channels);

    // Takes over a connected descriptor; raises its send buffer to hold the largest packet.
    explicit PortChannel(int fd);
    ~PortChannel();
    PortChannel(const PortChannel&) = delete;
    PortChannel& operator=(const PortChannel&) = delete;

    bool isOpen() const noexcept { return m_fd >= 0; }
    // The descriptor (-1 once closed), for the wait.
    int getDescriptor() const noexcept { return m_fd; }

    // Sends the packet, with size bytes of document behind its header. False when the document
    // is over PORT_DOCUMENT_LIMIT or does not fit the socket (nothing is sent, the channel stays),
    // and false when the peer has gone (the channel is then closed, or, when the peer closed its
    // end, kept for what it sent before until a receive reaches the end). Once sends are queued, a
    // packet the socket does not take now waits in the queue, behind those before it; false
    // (and closed) when the queue would hold more than QUEUE_LIMIT.
    bool send(const PortPacket& packet, const void* document = nullptr, uint32_t size = 0);

    // Sends the packet (a reply: no document) with the next send on this channel, in one packet
    // with it, or before the thread's wait next sleeps, whichever comes first; so that a reply
    // and the message after it cost the peer one wake-up. A channel whose sends are queued
    // sends it as send does.
    void sendWithNext(const PortPacket& packet);
    // Sends what waits to ride with the next send now; false when the peer has gone.
    bool sendRiding();
    // Whether packets wait to ride with the next send.
    bool hasRiding() const noexcept { return !m_riding.empty(); }

    // A packet and its document for sendTogether.
    struct Outgoing {
        PortPacket packet;
        const void* document = nullptr;
        uint32_t size = 0;
    };
    // Sends the packets as one bundle (a single one alone, none not at all), so that the peer
    // takes them in one wake-up; false as send is, and when they do not fit one packet together (nothing is sent).
    // A channel whose sends are queued sends them one by one, as send does: its flush bundles
    // what waits in the queue.
    bool sendTogether(std::span<const Outgoing> packets);

    // The most a channel whose sends are deferred holds back for the next flush.
    static constexpr size_t DEFER_LIMIT = 1 << 16;

    // From now on sends never wait for the peer to read: see send and flush.
    void queueSends() noexcept { m_queueSends = true; }
    // As queueSends, and a packet waits in the queue for the next flush while the queue holds at
    // most DEFER_LIMIT bytes, so that what one wake-up sends goes out together (a bound channel
    // wakes the wait for it through its write watch). Beyond, the queue is flushed first.
    void deferSends() noexcept
    {
        m_queueSends = true;
        m_deferSends = true;
    }
    // Sends what the socket takes now of the queue, never waiting; false when the peer has gone
    // (the channel is then closed). While the queue holds packets, a bound channel's socket
    // taking more raises its signal bit too.
    bool flush();
    // The bytes queued, and since when the queue has held any (none while it is empty).
    size_t queuedBytes() const noexcept { return m_queuedBytes; }
    std::optional<Clock::time_point> queuedSince() const noexcept { return m_queuedSince; }

    // Receives one packet: its header into packet, its document (when any) into getDocument().
    // The parts of a bundle come one a call, the first when it arrives; while parts are held, a
    // bound channel's bit is raised by every wait that includes it, as for a waiting packet.
    // NOTHING when wait is false and no packet is waiting. CLOSED when the peer has gone or sent
    // a packet that is broken (shorter than a header, of an unknown kind, longer than the
    // largest, a bundle not of whole parts); the channel is then closed.
    Received receive(PortPacket& packet, bool wait);
    // Whether parts of a bundle received wait to be taken by the next receives.
    bool hasHeld() const noexcept { return m_heldAt < m_heldEnd; }

    // The document bytes of the last packet received (valid until the next receive).
    const uint8_t* getDocument() const noexcept { return m_document; }
    uint32_t getDocumentSize() const noexcept { return m_documentSize; }

    // Whether a packet, a held part or the peer's end is waiting to be received.
    bool isPending() const;
    // Waits at most timeout for a packet or the peer's end, sending the queue meanwhile as the
    // socket takes it; whether one is waiting. Throws std::system_error when the wait fails.
    bool awaitPending(std::chrono::milliseconds timeout);

    // From now on a waiting packet, or the peer's end, raises the signal bit in the wait, until
    // the channel is closed. Throws std::bad_alloc.
    void bindSignal(int bit);

    // Closes the descriptor (and ends its binding); also done when the peer has gone.
    void close() noexcept;

private:
    enum class Sent { DONE, LATER, REFUSED, GONE };
    Sent sendNow(const void* head, size_t headSize, const void* document, uint32_t size);
    // The bytes of one part of a bundle: its header (or whole packet) and its document.
    struct PartBytes {
        const void* head;
        size_t headSize;
        const void* document;
        size_t size;
    };
    Sent sendBundle(std::span<const PartBytes> parts);
    Sent sendWithRiding(const void* head, size_t headSize, const void* document, uint32_t size);
    void dropRiding() noexcept;
    void markHeld();
    Sent sendPieces(const iovec* pieces, int count);
    void stopSending() noexcept;
    // How many packets at the front of the queue go together in one bundle.
    size_t bundledAtFront() const;
    Received takePart(const uint8_t* part, size_t size, PortPacket& packet);
    void watchQueue();
    // One poll of the channels for packets and, where queues hold packets, room to send them.
    static PortChannel* pollChannels(std::span<PortChannel* const> channels, int timeoutMs);

    int m_fd;
    bool m_bound = false;
    bool m_sendsGone = false; // the peer closed its end; its packets are still read
    int m_bit = -1;
    bool m_queueSends = false;
    bool m_deferSends = false;
    // Whole packets, header and document, in the order sent.
    std::deque<std::string> m_queue;
    size_t m_queuedBytes = 0;
    std::optional<Clock::time_point> m_queuedSince;
    // The last packet received; its document and the held parts of a bundle lie in it.
    std::unique_ptr<uint8_t[]> m_packet;
    const uint8_t* m_document = nullptr;
    uint32_t m_documentSize = 0;
    size_t m_heldAt = 0;
    size_t m_heldEnd = 0;
    // Whether the wait has been told of held parts.
    bool m_markedHeld = false;
    // The headers of the packets that ride with the next send, in the order given, and the
    // list of the thread whose wait sends them.
    std::vector<std::string> m_riding;
    std::vector<PortChannel*>* m_ridingList = nullptr;
};

} // namespace platform
