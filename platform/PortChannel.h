#pragma once

// One end of a port connection: a connected local packet socket. The messages of both ends and
// their replies travel on it, one packet each; the peer is a process of the same user.

#include "PortPacket.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class PortChannel {
public:
    enum class Received { PACKET, NOTHING, CLOSED };

    // Connects to the public port of that name, never waiting; null when no live port has that
    // name (no socket, or a stale one whose program has gone) or its queue of connections is
    // full. Throws std::system_error when no socket can be made or the port directory is not
    // private, std::invalid_argument for a bad name.
    static std::unique_ptr<PortChannel> connect(const std::string& name);

    // Waits until one of the open channels has a packet, or its peer's end, waiting, and returns
    // the first such; null when none is open. Throws std::system_error when the wait fails.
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
    // and false when the peer has gone (the channel is then closed).
    bool send(const PortPacket& packet, const void* document = nullptr, uint32_t size = 0);

    // Receives one packet: its header into packet, its document (when any) into getDocument().
    // NOTHING when wait is false and no packet is waiting. CLOSED when the peer has gone or sent
    // a packet that is broken (shorter than a header, of an unknown kind, longer than the
    // largest); the channel is then closed.
    Received receive(PortPacket& packet, bool wait);

    // The document bytes of the last packet received (valid until the next receive).
    const uint8_t* getDocument() const noexcept { return m_document.get(); }
    uint32_t getDocumentSize() const noexcept { return m_documentSize; }

    // Whether a packet, or the peer's end, is waiting to be received.
    bool isPending() const;
    // Waits at most timeout for a packet or the peer's end; whether one is waiting. Throws
    // std::system_error when the wait fails.
    bool awaitPending(std::chrono::milliseconds timeout) const;

    // From now on a waiting packet, or the peer's end, raises the signal bit in the wait, until
    // the channel is closed. Throws std::bad_alloc.
    void bindSignal(int bit);

    // Closes the descriptor (and ends its binding); also done when the peer has gone.
    void close() noexcept;

private:
    int m_fd;
    bool m_bound = false;
    std::unique_ptr<uint8_t[]> m_document;
    uint32_t m_documentSize = 0;
};

} // namespace platform
