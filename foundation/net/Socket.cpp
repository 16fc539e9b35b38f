#include "Socket.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/SocketListener.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/net/socket_error.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"

#include <new>
#include <sys/socket.h>

std::shared_ptr<Socket> SystemProcess::createSocket(SocketListener* listener)
{
    return listSocket(new Socket(*this, listener));
}

SocketDescriptor::SocketDescriptor()
    : m_fd(platform::tcpSocket())
{
    if (m_fd < 0)
        throw socket_error(errno);
}

SocketDescriptor::~SocketDescriptor()
{
    platform::closeQuietly(m_fd);
}

Socket::Socket(SystemProcess& process, SocketListener* listener, std::chrono::milliseconds transferTimeout)
    : m_process(process)
    , m_listener(listener)
    , m_transferTimeout(transferTimeout)
{
}

Socket::Socket(SystemProcess& process, SocketListener* listener, int connectedFd,
               std::chrono::milliseconds transferTimeout)
    : m_process(process)
    , m_descriptor(std::make_unique<SocketDescriptor>(connectedFd))
    , m_open(true)
    , m_listener(listener)
    , m_transferTimeout(transferTimeout)
{
    platform::setTransferOptions(connectedFd, m_transferTimeout);
    m_process.addSocket(*this);
}

Socket::~Socket()
{
    close();
}

bool Socket::connect(const std::string& address)
{
    if (m_open)
        return false;
    const std::optional<platform::TcpEndpoint> endpoint = platform::tcpEndpoint(address);
    if (!endpoint)
        return false;
    auto descriptor = std::make_unique<SocketDescriptor>();
    if (!platform::tcpConnect(descriptor->get(), endpoint->address, endpoint->port))
        return false;
    m_descriptor = std::move(descriptor);
    m_open = true;
    m_process.addSocket(*this);
    // After the connection is made, so that connecting waits as long as the system lets it.
    platform::setTransferOptions(m_descriptor->get(), m_transferTimeout);
    return true;
}

void Socket::close()
{
    if (!m_open)
        return;
    m_process.removeSocket(*this);
    m_descriptor.reset();
    m_open = false;
    m_lengthBegun.reset();
}

int Socket::getDescriptor() const
{
    if (!m_descriptor)
        throw std::bad_alloc();
    return m_descriptor->get();
}

void Socket::notify()
{
    if (m_listener)
        m_listener->socketReady(*this);
}

bool Socket::write(ByteBuffer& buffer)
{
    if (!m_open)
        throw socket_error(socket_error::NOT_CONNECTED);
    if (buffer.getLimit() == 0)
        throw socket_error(socket_error::NO_BUFFER_SPACE);
    uint8_t length[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(buffer.getLimit(), length);
    // One gather send: the frame leaves in one piece and the document is not copied.
    iovec parts[2] = {{length, sizeof length}, {buffer.getData(), buffer.getLimit()}};
    return sendAll(parts, 2);
}

bool Socket::read(ByteBuffer& buffer)
{
    if (!m_open)
        throw socket_error(socket_error::NOT_CONNECTED);
    if (buffer.getCapacity() == 0)
        throw socket_error(socket_error::NO_BUFFER_SPACE);
    buffer.clear();
    const uint32_t pending = pendingBytes();
    if (pending < platform::FRAME_HEADER_SIZE) {
        if (pending > 0)
            awaitLength();
        return false;
    }
    m_lengthBegun.reset();
    uint8_t header[platform::FRAME_HEADER_SIZE];
    // A transfer abandoned because the process is done consumed nothing usable: never report
    // more to read then, or the caller would read again for ever.
    if (!receiveAll(header, sizeof header))
        return false;
    const uint32_t length = platform::decodeFrameLength(header);
    if (length > buffer.getCapacity())
        throw socket_error(socket_error::NO_BUFFER_SPACE);
    if (!receiveAll(buffer.getData(), length))
        return false;
    buffer.setPosition(length);
    return length < pending - platform::FRAME_HEADER_SIZE;
}

// What a transfer call did: moved bytes (true), or timed out and may be tried again (false).
// The peer's close and every other failure throw.
bool Socket::mayGoOn(ssize_t result)
{
    if (result > 0)
        return true;
    if (result == 0 || errno == EPIPE || errno == ECONNRESET)
        peerClosed();
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return false;
    throw socket_error(errno);
}

// Part of a length is here and nothing is consumed. The waiting bytes keep the socket readable,
// so the peer's close behind them must be seen now, and a peer that sends no more is given up.
void Socket::awaitLength()
{
    if (platform::peerHasGone(getDescriptor()))
        peerClosed();
    const auto now = std::chrono::steady_clock::now();
    if (!m_lengthBegun)
        m_lengthBegun = now;
    else if (now - *m_lengthBegun >= m_transferTimeout)
        stalled();
}

void Socket::peerClosed()
{
    close();
    throw socket_error(socket_error::NOT_CONNECTED);
}

// The rest of a frame cannot be told apart from a new one any more.
void Socket::stalled()
{
    close();
    throw socket_error(ETIMEDOUT);
}

bool Socket::sendAll(iovec* parts, int count)
{
    while (count > 0) {
        if (m_process.isDone())
            return false;
        const ssize_t sent = platform::sendParts(getDescriptor(), parts, count);
        if (!mayGoOn(sent))
            continue;
        size_t rest = static_cast<size_t>(sent);
        for (; count > 0 && rest >= parts->iov_len; ++parts, --count)
            rest -= parts->iov_len;
        if (count > 0) { // part of this piece has gone: the rest of it goes next
            parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + rest;
            parts->iov_len -= rest;
        }
    }
    return true;
}

bool Socket::receiveAll(uint8_t* bytes, uint32_t count)
{
    while (count > 0) {
        if (m_process.isDone())
            return false;
        const ssize_t received = platform::receiveBytes(getDescriptor(), bytes, count, 0);
        if (!mayGoOn(received))
            stalled(); // a whole time-out without a byte of a frame that has begun
        bytes += received;
        count -= static_cast<uint32_t>(received);
    }
    return true;
}

uint32_t Socket::pendingBytes()
{
    const int count = platform::pendingBytes(getDescriptor());
    if (count < 0)
        throw socket_error(errno);
    if (count > 0)
        return static_cast<uint32_t>(count);
    // Readable with nothing to read: the peer may have closed. Never blocks.
    uint8_t byte;
    const ssize_t peeked = platform::receiveBytes(getDescriptor(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    mayGoOn(peeked);
    return 0;
}
