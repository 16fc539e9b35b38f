#include "PortChannel.h"

#include "PortDirectory.h"
#include "Posix.h"
#include "Wait.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>

namespace platform {

namespace {

constexpr size_t PACKET_LIMIT = PORT_PACKET_LIMIT;

// The channels of this thread whose packets wait to ride with their next send.
std::vector<PortChannel*>& ridingChannels()
{
    thread_local std::vector<PortChannel*> channels;
    return channels;
}

} // namespace

namespace internal {

// Each channel leaves the list as its packets go, whether they reach the peer or not.
void sendRidingPackets()
{
    auto& channels = ridingChannels();
    while (!channels.empty())
        channels.back()->sendRiding();
}

} // namespace internal

std::unique_ptr<PortChannel> PortChannel::connect(const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = portPath(name);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    // Not blocking while it connects: a port whose queue is full refuses at once (EAGAIN).
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throwSystemError("port socket");
    if (retryOnInterrupt([&] { return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address); }) != 0
        || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        closeQuietly(fd);
        return nullptr;
    }
    return std::make_unique<PortChannel>(fd);
}

PortChannel* PortChannel::awaitAny(std::span<PortChannel* const> channels)
{
    // A wake-up that only made room for queued sends polls again.
    for (;;) {
        if (std::none_of(channels.begin(), channels.end(), [](const PortChannel* c) { return c->isOpen(); }))
            return nullptr;
        if (PortChannel* ready = pollChannels(channels, -1))
            return ready;
    }
}

PortChannel* PortChannel::pollChannels(std::span<PortChannel* const> channels, int timeoutMs)
{
    // Queues go out first, so that the poll watches for room only where the socket is full, and
    // so do the packets that would ride with a next send, before a poll that may sleep; a held
    // part needs no poll at all.
    for (PortChannel* channel : channels) {
        if (channel->isOpen() && !channel->m_queue.empty())
            channel->flush();
        if (timeoutMs != 0 && channel->hasRiding())
            channel->sendRiding();
    }
    for (PortChannel* channel : channels)
        if (channel->isOpen() && channel->hasHeld())
            return channel;
    std::vector<pollfd> entries;
    std::vector<PortChannel*> open;
    for (PortChannel* channel : channels)
        if (channel->isOpen()) {
            entries.push_back(pollfd{channel->m_fd, static_cast<short>(POLLIN | (channel->m_queue.empty() ? 0 : POLLOUT)), 0});
            open.push_back(channel);
        }
    if (entries.empty())
        return nullptr;
    if (retryOnInterrupt([&] { return ::poll(entries.data(), entries.size(), timeoutMs); }) < 0)
        throwSystemError("poll");
    for (size_t i = 0; i < entries.size(); ++i)
        if ((entries[i].revents & POLLOUT) != 0 && open[i]->isOpen())
            open[i]->flush();
    // What the poll found: a packet, the peer's end or an error all wait to be received.
    for (size_t i = 0; i < entries.size(); ++i)
        if ((entries[i].revents & ~POLLOUT) != 0)
            return open[i];
    return nullptr;
}

PortChannel::PortChannel(int fd)
    : m_fd(fd)
    , m_packet(new uint8_t[PACKET_LIMIT])
{
    // The kernel doubles what is asked and caps it; twice the packet still fits under the cap.
    const int size = static_cast<int>(PACKET_LIMIT);
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

PortChannel::~PortChannel()
{
    close();
}

void PortChannel::bindSignal(int bit)
{
    if (!isOpen())
        return;
    bindDescriptor(m_fd, bit);
    m_bound = true;
    m_bit = bit;
    m_markedHeld = false;
    watchQueue();
    markHeld();
}

void PortChannel::close() noexcept
{
    if (m_bound) {
        unbindDescriptor(m_fd);
        unwatchWritable(m_fd);
    }
    m_bound = false;
    m_markedHeld = false;
    dropRiding();
    closeQuietly(m_fd);
    m_fd = -1;
    m_sendsGone = false;
    m_queue.clear();
    m_queuedBytes = 0;
    m_queuedSince.reset();
    m_heldAt = m_heldEnd = 0;
}

bool PortChannel::send(const PortPacket& packet, const void* document, uint32_t size)
{
    if (!isOpen() || m_sendsGone || size > PORT_DOCUMENT_LIMIT)
        return false;
    uint8_t header[PORT_HEADER_SIZE];
    const size_t headerSize = encodePortHeader(packet, header);
    const bool defer = m_deferSends && m_queuedBytes + headerSize + size <= DEFER_LIMIT;
    if (m_queueSends && !defer && !flush())
        return false;
    if (m_queue.empty() && !defer) {
        switch (sendWithRiding(header, headerSize, document, size)) {
        case Sent::DONE:
            return true;
        case Sent::REFUSED:
        case Sent::GONE:
            return false;
        case Sent::LATER:
            break;
        }
    }
    if (m_queuedBytes + headerSize + size > QUEUE_LIMIT) {
        close();
        return false;
    }
    std::string bytes(reinterpret_cast<const char*>(header), headerSize);
    if (size > 0)
        bytes.append(static_cast<const char*>(document), size);
    m_queuedBytes += bytes.size();
    m_queue.push_back(std::move(bytes));
    if (!m_queuedSince)
        m_queuedSince = Clock::now();
    watchQueue();
    return true;
}

void PortChannel::sendWithNext(const PortPacket& packet)
{
    if (m_queueSends) {
        send(packet);
        return;
    }
    if (!isOpen() || m_sendsGone)
        return;
    if (m_riding.size() + 1 >= PORT_BUNDLE_PARTS) // room for the next send's own part
        sendRiding();
    uint8_t header[PORT_HEADER_SIZE];
    const size_t headerSize = encodePortHeader(packet, header);
    if (m_riding.empty()) {
        m_ridingList = &ridingChannels();
        m_ridingList->push_back(this);
    }
    m_riding.emplace_back(reinterpret_cast<const char*>(header), headerSize);
}

bool PortChannel::sendRiding()
{
    if (m_riding.empty())
        return isOpen() && !m_sendsGone;
    const Sent sent = sendWithRiding(nullptr, 0, nullptr, 0);
    return sent == Sent::DONE;
}

// The packets that ride, then the given one (none: headSize 0), in one bundle when more than one
// goes; a bundle the socket refuses goes as its packets. Those that rode are let go either way.
PortChannel::Sent PortChannel::sendWithRiding(const void* head, size_t headSize, const void* document, uint32_t size)
{
    if (m_riding.empty())
        return sendNow(head, headSize, document, size);
    PartBytes parts[PORT_BUNDLE_PARTS];
    size_t count = 0;
    size_t total = PORT_BUNDLE_KIND_SIZE;
    for (const std::string& riding : m_riding) {
        parts[count++] = {riding.data(), riding.size(), nullptr, 0};
        total += PORT_PART_LENGTH_SIZE + riding.size();
    }
    if (headSize > 0) {
        parts[count++] = {head, headSize, document, size};
        total += PORT_PART_LENGTH_SIZE + headSize + size;
    }
    Sent sent = Sent::REFUSED;
    if (count > 1 && total <= PACKET_LIMIT)
        sent = sendBundle(std::span(parts, count));
    if (sent == Sent::REFUSED)
        for (size_t i = 0; i < count && sent != Sent::GONE; ++i)
            sent = sendNow(parts[i].head, parts[i].headSize, parts[i].document, static_cast<uint32_t>(parts[i].size));
    dropRiding();
    return sent;
}

void PortChannel::dropRiding() noexcept
{
    if (m_riding.empty())
        return;
    std::erase(*m_ridingList, this);
    m_riding.clear();
}

bool PortChannel::sendTogether(std::span<const Outgoing> packets)
{
    if (m_queueSends || packets.size() <= 1)
        return std::all_of(packets.begin(), packets.end(),
                           [this](const Outgoing& out) { return send(out.packet, out.document, out.size); });
    if (!isOpen() || m_sendsGone || packets.size() > PORT_BUNDLE_PARTS)
        return false;
    uint8_t headers[PORT_BUNDLE_PARTS][PORT_HEADER_SIZE];
    PartBytes parts[PORT_BUNDLE_PARTS];
    size_t total = PORT_BUNDLE_KIND_SIZE;
    for (size_t i = 0; i < packets.size(); ++i) {
        const size_t headSize = encodePortHeader(packets[i].packet, headers[i]);
        parts[i] = {headers[i], headSize, packets[i].document, packets[i].size};
        total += PORT_PART_LENGTH_SIZE + headSize + packets[i].size;
    }
    return total <= PACKET_LIMIT && sendBundle(std::span(parts, packets.size())) == Sent::DONE;
}

bool PortChannel::flush()
{
    while (isOpen() && !m_sendsGone && !m_queue.empty()) {
        size_t count = bundledAtFront();
        Sent sent = Sent::REFUSED;
        if (count > 1) {
            PartBytes parts[PORT_BUNDLE_PARTS];
            for (size_t i = 0; i < count; ++i)
                parts[i] = {m_queue[i].data(), m_queue[i].size(), nullptr, 0};
            sent = sendBundle(std::span(parts, count));
        }
        if (sent == Sent::REFUSED) { // a bundle the socket refuses goes as its packets
            count = 1;
            sent = sendNow(m_queue.front().data(), m_queue.front().size(), nullptr, 0);
        }
        if (sent == Sent::LATER)
            return true;
        if (sent == Sent::GONE)
            return false;
        for (size_t i = 0; i < count; ++i) { // sent, or refused for good: it would never go
            m_queuedBytes -= m_queue.front().size();
            m_queue.pop_front();
        }
    }
    if (!isOpen() || m_sendsGone)
        return false;
    m_queuedSince.reset();
    if (m_bound)
        unwatchWritable(m_fd);
    return true;
}

// A packet the socket cannot take now is LATER only for a channel whose sends are queued;
// otherwise the send waits for room.
PortChannel::Sent PortChannel::sendNow(const void* head, size_t headSize, const void* document, uint32_t size)
{
    const iovec parts[2] = {{const_cast<void*>(head), headSize}, {const_cast<void*>(document), size}};
    return sendPieces(parts, size == 0 ? 1 : 2);
}

PortChannel::Sent PortChannel::sendBundle(std::span<const PartBytes> parts)
{
    uint32_t kind = PORT_BUNDLE;
    uint32_t lengths[PORT_BUNDLE_PARTS];
    iovec pieces[1 + 3 * PORT_BUNDLE_PARTS];
    int count = 0;
    pieces[count++] = {&kind, sizeof kind};
    for (size_t i = 0; i < parts.size(); ++i) {
        lengths[i] = static_cast<uint32_t>(parts[i].headSize + parts[i].size);
        pieces[count++] = {&lengths[i], sizeof lengths[i]};
        pieces[count++] = {const_cast<void*>(parts[i].head), parts[i].headSize};
        if (parts[i].size > 0)
            pieces[count++] = {const_cast<void*>(parts[i].document), parts[i].size};
    }
    return sendPieces(pieces, count);
}

size_t PortChannel::bundledAtFront() const
{
    size_t total = PORT_BUNDLE_KIND_SIZE;
    size_t count = 0;
    while (count < m_queue.size() && count < PORT_BUNDLE_PARTS
           && total + PORT_PART_LENGTH_SIZE + m_queue[count].size() <= PACKET_LIMIT)
        total += PORT_PART_LENGTH_SIZE + m_queue[count++].size();
    return count;
}

PortChannel::Sent PortChannel::sendPieces(const iovec* pieces, int count)
{
    if (sendParts(m_fd, pieces, count, m_queueSends ? MSG_DONTWAIT : 0) >= 0)
        return Sent::DONE;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return Sent::LATER;
    if (errno == EMSGSIZE || errno == ENOBUFS)
        return Sent::REFUSED;
    if (errno == EPIPE || errno == ECONNRESET)
        stopSending();
    else
        close();
    return Sent::GONE;
}

// The peer has closed its end: what it sent before that still waits to be read, and the channel
// closes when a receive reaches the end.
void PortChannel::stopSending() noexcept
{
    m_sendsGone = true;
    if (m_bound)
        unwatchWritable(m_fd);
    m_queue.clear();
    m_queuedBytes = 0;
    m_queuedSince.reset();
}

void PortChannel::watchQueue()
{
    if (m_bound && !m_queue.empty())
        watchWritable(m_fd, m_bit);
}

PortChannel::Received PortChannel::receive(PortPacket& packet, bool wait)
{
    if (!isOpen())
        return Received::CLOSED;
    if (!hasHeld()) {
        iovec whole{m_packet.get(), PACKET_LIMIT};
        bool truncated = false;
        ssize_t received = receiveParts(m_fd, &whole, 1, wait ? 0 : MSG_DONTWAIT, truncated);
        // A peer that closed with packets of ours unread is told as a reset once, ahead of what
        // it sent before it went (a server's last views): that is read as usual, up to the end.
        if (received < 0 && errno == ECONNRESET)
            received = receiveParts(m_fd, &whole, 1, wait ? 0 : MSG_DONTWAIT, truncated);
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Received::NOTHING;
        if (received == 0)
            sendRiding(); // a peer that only stopped sending may still read them
        if (received <= 0 || truncated) {
            close();
            return Received::CLOSED;
        }
        const size_t size = static_cast<size_t>(received);
        uint32_t kind = 0;
        std::memcpy(&kind, m_packet.get(), std::min(size, sizeof kind));
        if (kind != PORT_BUNDLE)
            return takePart(m_packet.get(), size, packet);
        if (!isWholeBundle(m_packet.get(), size)) {
            close();
            return Received::CLOSED;
        }
        m_heldAt = PORT_BUNDLE_KIND_SIZE;
        m_heldEnd = size;
    }
    const uint8_t* part = nullptr;
    size_t size = 0;
    m_heldAt = bundlePart(m_packet.get(), m_heldAt, part, size);
    markHeld();
    return takePart(part, size, packet);
}

// Nothing on the socket tells of the held parts: the wait is told while there are any.
void PortChannel::markHeld()
{
    if (m_bound && m_markedHeld != hasHeld()) {
        m_markedHeld = hasHeld();
        platform::markHeld(m_fd, m_markedHeld);
    }
}

PortChannel::Received PortChannel::takePart(const uint8_t* part, size_t size, PortPacket& packet)
{
    if (!decodePortHeader(part, size, packet)) {
        close();
        return Received::CLOSED;
    }
    m_document = part + PORT_HEADER_SIZE;
    m_documentSize = size > PORT_HEADER_SIZE ? static_cast<uint32_t>(size - PORT_HEADER_SIZE) : 0;
    return Received::PACKET;
}

bool PortChannel::isPending() const
{
    return isOpen() && (hasHeld() || isReadable(m_fd));
}

bool PortChannel::awaitPending(std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    PortChannel* const self[] = {this};
    for (;;) {
        if (!isOpen())
            return false;
        const auto left = std::max<std::chrono::milliseconds::rep>(
            std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count(), 0);
        if (pollChannels(self, static_cast<int>(left)))
            return true;
        if (left == 0)
            return false;
    }
}

} // namespace platform
