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
    std::vector<pollfd> entries;
    std::vector<PortChannel*> open;
    for (PortChannel* channel : channels)
        if (channel->isOpen()) {
            entries.push_back(pollfd{channel->m_fd, POLLIN, 0});
            open.push_back(channel);
        }
    if (entries.empty())
        return nullptr;
    if (retryOnInterrupt([&] { return ::poll(entries.data(), entries.size(), -1); }) < 0)
        throwSystemError("poll");
    // What the poll found: a packet, the peer's end or an error all wait to be received.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].revents != 0)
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
}

void PortChannel::close() noexcept
{
    if (m_bound)
        unbindDescriptor(m_fd);
    m_bound = false;
    closeQuietly(m_fd);
    m_fd = -1;
}

bool PortChannel::send(const PortPacket& packet, const void* document, uint32_t size)
{
    if (!isOpen() || size > PORT_DOCUMENT_LIMIT)
        return false;
    uint8_t header[PORT_HEADER_SIZE];
    iovec parts[2] = {{header, encodePortHeader(packet, header)}, {const_cast<void*>(document), size}};
    if (sendParts(m_fd, parts, size == 0 ? 1 : 2) >= 0)
        return true;
    if (errno != EMSGSIZE && errno != ENOBUFS)
        close();
    return false;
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

bool PortChannel::awaitPending(std::chrono::milliseconds timeout) const
{
    if (!isOpen())
        return false;
    pollfd entry{m_fd, POLLIN, 0};
    const int milliseconds = static_cast<int>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 0));
    const int ready = retryOnInterrupt([&] { return ::poll(&entry, 1, milliseconds); });
    if (ready < 0)
        throwSystemError("poll");
    return ready > 0;
}

} // namespace platform
