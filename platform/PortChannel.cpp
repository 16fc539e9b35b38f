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

constexpr size_t PACKET_LIMIT = PORT_HEADER_SIZE + PORT_DOCUMENT_LIMIT;

} // namespace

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
    for (PortChannel* channel : open)
        if (channel->isOpen() && !channel->m_queue.empty())
            channel->flush();
    // What the poll found: a packet, the peer's end or an error all wait to be received.
    for (size_t i = 0; i < entries.size(); ++i)
        if ((entries[i].revents & ~POLLOUT) != 0)
            return open[i];
    return nullptr;
}

PortChannel::PortChannel(int fd)
    : m_fd(fd)
    , m_document(new uint8_t[PORT_DOCUMENT_LIMIT])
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
    watchQueue();
}

void PortChannel::close() noexcept
{
    if (m_bound) {
        unbindDescriptor(m_fd);
        unwatchWritable(m_fd);
    }
    m_bound = false;
    closeQuietly(m_fd);
    m_fd = -1;
    m_queue.clear();
    m_queuedBytes = 0;
    m_queuedSince.reset();
}

bool PortChannel::send(const PortPacket& packet, const void* document, uint32_t size)
{
    if (!isOpen() || size > PORT_DOCUMENT_LIMIT)
        return false;
    uint8_t header[PORT_HEADER_SIZE];
    const size_t headerSize = encodePortHeader(packet, header);
    const bool defer = m_deferSends && m_queuedBytes + headerSize + size <= DEFER_LIMIT;
    if (m_queueSends && !defer && !flush())
        return false;
    if (m_queue.empty() && !defer) {
        switch (sendNow(header, headerSize, document, size)) {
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

bool PortChannel::flush()
{
    while (isOpen() && !m_queue.empty()) {
        const std::string& bytes = m_queue.front();
        const Sent sent = sendNow(bytes.data(), bytes.size(), nullptr, 0);
        if (sent == Sent::LATER)
            return true;
        if (sent == Sent::GONE)
            return false;
        m_queuedBytes -= bytes.size(); // sent, or refused for good: it would never go
        m_queue.pop_front();
    }
    if (!isOpen())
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
    iovec parts[2] = {{const_cast<void*>(head), headSize}, {const_cast<void*>(document), size}};
    if (sendParts(m_fd, parts, size == 0 ? 1 : 2, m_queueSends ? MSG_DONTWAIT : 0) >= 0)
        return Sent::DONE;
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return Sent::LATER;
    if (errno == EMSGSIZE || errno == ENOBUFS)
        return Sent::REFUSED;
    close();
    return Sent::GONE;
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
    uint8_t header[PORT_HEADER_SIZE];
    iovec parts[2] = {{header, sizeof header}, {m_document.get(), PORT_DOCUMENT_LIMIT}};
    bool truncated = false;
    const ssize_t received = receiveParts(m_fd, parts, 2, wait ? 0 : MSG_DONTWAIT, truncated);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return Received::NOTHING;
    if (received <= 0 || truncated || !decodePortHeader(header, static_cast<size_t>(received), packet)) {
        close();
        return Received::CLOSED;
    }
    const size_t size = static_cast<size_t>(received);
    m_documentSize = size > PORT_HEADER_SIZE ? static_cast<uint32_t>(size - PORT_HEADER_SIZE) : 0;
    return Received::PACKET;
}

bool PortChannel::isPending() const
{
    return isOpen() && isReadable(m_fd);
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
