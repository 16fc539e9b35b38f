#include "ClientSocket.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/net/socket_error.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "platform/Wait.h"

#include <algorithm>
#include <sys/socket.h>

namespace {

// Each call of a send or receive may wait this long before it looks at the done flag again.
constexpr std::chrono::milliseconds CALL_TIMEOUT{5000};
// What of the queue has gone is cut off once it is this long, not at every write.
constexpr size_t SENT_CUT = 65536;

} // namespace

std::shared_ptr<ClientSocket> ClientSocket::create(SystemProcess& process, SocketListener* listener, int fd,
                                                   std::chrono::milliseconds deadline, int writableBit)
{
    ClientSocket* socket = nullptr;
    try {
        socket = new ClientSocket(process, listener, fd, deadline, writableBit);
    } catch (...) {
        platform::closeQuietly(fd);
        throw;
    }
    auto listed = process.listSocket(socket); // deletes the socket, closing fd, when it throws
    listed->m_idleTimer = listed->startDeadline();
    return listed;
}

ClientSocket::ClientSocket(SystemProcess& process, SocketListener* listener, int fd,
                           std::chrono::milliseconds deadline, int writableBit)
    : Socket(process, listener, fd, std::min(CALL_TIMEOUT, deadline))
    , m_process(process)
    , m_deadline(deadline)
    , m_writableBit(writableBit)
    , m_body(new uint8_t[platform::SERVER_RECEIVE_LIMIT])
{
    platform::limitSendBuffer(fd, SEND_BUFFER);
}

ClientSocket::~ClientSocket()
{
    close();
}

void ClientSocket::close()
{
    if (isOpen() && queued() > 0)
        platform::resetOnClose(getDescriptor());
    if (isOpen() && m_writableBit >= 0)
        platform::unwatchWritable(getDescriptor());
    m_timer.reset();
    m_drainTimer.reset();
    m_idleTimer.reset();
    Socket::close();
}

// Its requests do not move the clock: only entering a game stops it.
void ClientSocket::admit(bool inGame)
{
    m_idleTimer.reset();
    if (!inGame && (!m_admitted || m_inGame))
        m_outsideSince = std::chrono::steady_clock::now();
    m_admitted = true;
    m_inGame = inGame;
}

bool ClientSocket::isIdleOutsideAGame() const
{
    return isOpen() && m_admitted && !m_inGame && std::chrono::steady_clock::now() - m_outsideSince >= m_deadline;
}

void ClientSocket::evict()
{
    if (!isOpen())
        return;
    m_frame = Frame::STALLED;
    tell();
}

void ClientSocket::notify()
{
    if (isOpen() && take() != Frame::PARTIAL)
        tell();
}

// The listener may let the connection go while it is told: it lives until the telling is over.
void ClientSocket::tell()
{
    const std::shared_ptr<ClientSocket> self = weak_from_this().lock();
    Socket::notify();
    if (isOpen() && m_frame != Frame::PARTIAL)
        close();
}

bool ClientSocket::receive(ByteBuffer& buffer)
{
    if (buffer.getCapacity() == 0)
        return false;
    if (!isOpen())
        throw socket_error(socket_error::NOT_CONNECTED);
    switch (take()) {
    case Frame::PARTIAL:
        return false;
    case Frame::WHOLE:
        if (m_length > buffer.getCapacity())
            fail(socket_error::NO_BUFFER_SPACE);
        buffer.clear();
        buffer.put(m_body.get(), m_length);
        endFrame();
        return true;
    case Frame::TOO_LONG:
        fail(socket_error::NO_BUFFER_SPACE);
    case Frame::ENDED:
        fail(socket_error::NOT_CONNECTED);
    case Frame::STALLED:
        fail(ETIMEDOUT);
    case Frame::FAILED:
        break;
    }
    fail(m_error);
}

bool ClientSocket::send(const ByteBuffer& buffer)
{
    if (buffer.getLimit() == 0)
        return false;
    if (!isOpen())
        throw socket_error(socket_error::NOT_CONNECTED);
    if (queued() + platform::FRAME_HEADER_SIZE + buffer.getLimit() > QUEUE_LIMIT)
        fail(socket_error::NO_BUFFER_SPACE);
    uint8_t length[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(buffer.getLimit(), length);
    m_outgoing.append(reinterpret_cast<const char*>(length), sizeof length);
    m_outgoing.append(reinterpret_cast<const char*>(buffer.getData()), buffer.getLimit());
    if (!writeQueued())
        fail(m_error);
    return true;
}

void ClientSocket::flush()
{
    if (!isOpen() || queued() == 0 || writeQueued())
        return;
    m_frame = Frame::FAILED;
    tell();
}

// Writes the queue until the socket takes no more, never blocking; false when the connection
// failed (m_error tells why). A queue left holding bytes is watched and must drain in time.
bool ClientSocket::writeQueued()
{
    while (queued() > 0) {
        const ssize_t sent = platform::sendBytes(getDescriptor(), m_outgoing.data() + m_outgoingSent, queued(),
                                                 MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (sent < 0) {
            m_error = errno == EPIPE || errno == ECONNRESET ? socket_error::NOT_CONNECTED : errno;
            return false;
        }
        m_outgoingSent += static_cast<size_t>(sent);
    }
    if (queued() == 0) {
        m_outgoing.clear();
        m_outgoingSent = 0;
        m_drainTimer.reset();
        if (m_writableBit >= 0)
            platform::unwatchWritable(getDescriptor());
        return true;
    }
    if (m_outgoingSent >= SENT_CUT) {
        m_outgoing.erase(0, m_outgoingSent);
        m_outgoingSent = 0;
    }
    if (!m_drainTimer) {
        m_drainTimer = startDeadline();
        if (m_writableBit >= 0)
            platform::watchWritable(getDescriptor(), m_writableBit);
    }
    return true;
}

// Reads what has arrived of the frame, never blocking and never past its end, so that a frame
// behind it stays for the next readiness.
//   frame: length (4 bytes, most significant first), then that many bytes of document
ClientSocket::Frame ClientSocket::take()
{
    while (m_frame == Frame::PARTIAL) {
        if (m_headerFill < sizeof m_header) {
            if (!readSome(m_header, sizeof m_header, m_headerFill))
                break;
            if (m_headerFill < sizeof m_header)
                continue;
            m_length = platform::decodeFrameLength(m_header);
            if (m_length > platform::SERVER_RECEIVE_LIMIT)
                m_frame = Frame::TOO_LONG;
        } else if (m_bodyFill < m_length) {
            if (!readSome(m_body.get(), m_length, m_bodyFill))
                break;
        }
        if (m_frame == Frame::PARTIAL && m_headerFill == sizeof m_header && m_bodyFill == m_length)
            m_frame = Frame::WHOLE;
    }
    if (m_frame != Frame::PARTIAL)
        m_timer.reset();
    else if (m_headerFill > 0 && !m_timer)
        m_timer = startDeadline();
    return m_frame;
}

// Reads into bytes[filled, count); false when nothing more has arrived, or when the frame ends
// (the peer's close or a failure).
bool ClientSocket::readSome(uint8_t* bytes, uint32_t count, uint32_t& filled)
{
    const ssize_t received = platform::receiveBytes(getDescriptor(), bytes + filled, count - filled, MSG_DONTWAIT);
    if (received > 0) {
        filled += static_cast<uint32_t>(received);
        return true;
    }
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return false;
    if (received == 0 || errno == ECONNRESET || errno == EPIPE) {
        m_frame = Frame::ENDED;
    } else {
        m_frame = Frame::FAILED;
        m_error = errno;
    }
    return false;
}

std::shared_ptr<SystemTimer> ClientSocket::startDeadline()
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(m_deadline).count();
    auto timer = m_process.createTimer(this, static_cast<uint32_t>(micros / 1000000),
                                       static_cast<uint32_t>(micros % 1000000));
    timer->start();
    return timer;
}

void ClientSocket::endFrame()
{
    m_frame = Frame::PARTIAL;
    m_headerFill = 0;
    m_length = 0;
    m_bodyFill = 0;
    m_timer.reset();
}

void ClientSocket::fail(int32_t error)
{
    close();
    throw socket_error(error);
}

// A frame begun has not become whole (its rest could no longer be told from a new one), the
// queue has not drained, or the peer has not become a player: each in time.
void ClientSocket::timerExpired(SystemTimer& timer)
{
    if (m_frame != Frame::PARTIAL || !isOpen())
        return;
    if (&timer == m_timer.get() && m_headerFill == 0)
        return;
    m_frame = Frame::STALLED;
    tell();
}
