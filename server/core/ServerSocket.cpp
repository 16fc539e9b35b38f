#include "ServerSocket.h"

#include "ClientSocket.h"
#include "ServerSocketListener.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/net/socket_error.h"
#include "platform/DebugOutput.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"

#include <sys/socket.h>

namespace {

// A burst of connects waits in the system's queue to be accepted one a readiness: with a shorter
// queue, the connects it drops wait for their peers' retries, a second and more each.
constexpr int BACKLOG = static_cast<int>(ServerSocket::CONNECTION_LIMIT);

} // namespace

ServerSocket::ServerSocket(SystemProcess& process, const std::string& address, uint16_t port,
                           ServerSocketListener* listener, std::chrono::milliseconds deadline)
    : m_process(process)
    , m_listener(listener)
    , m_deadline(deadline)
    , m_listenAddress(address)
    , m_fd(platform::tcpListen(address, port, BACKLOG, true))
{
    if (m_fd < 0)
        throw socket_error(errno);
    m_port = platform::tcpBoundPort(m_fd);
    try {
        m_writable = m_process.createSignal();
        m_writable->connect([this] { flushQueues(); });
    } catch (...) {
        platform::closeQuietly(m_fd);
        throw;
    }
    m_process.addSocket(*this);
}

ServerSocket::~ServerSocket()
{
    m_backOff.reset();
    m_process.removeSocket(*this);
    ::shutdown(m_fd, SHUT_RDWR);
    platform::closeQuietly(m_fd);
}

std::string ServerSocket::getAddress() const
{
    const std::string address = m_listenAddress == platform::ANY_ADDRESS ? platform::hostAddress() : m_listenAddress;
    return address.empty() ? "?" : address + ":" + std::to_string(m_port);
}

std::shared_ptr<ClientSocket> ServerSocket::accept()
{
    const int fd = platform::tcpAccept(m_fd);
    if (fd < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED)
            return nullptr;
        throw socket_error(errno);
    }
    if (countOpen() >= CONNECTION_LIMIT && !evictIdle()) {
        platform::closeQuietly(fd);
        platform::debugPrint("ServerSocket: connection refused, " + std::to_string(CONNECTION_LIMIT)
                             + " connections open");
        return nullptr;
    }
    auto socket = ClientSocket::create(m_process, m_listener, fd, m_deadline, m_writable->getBit());
    m_accepted.push_back(socket);
    return socket;
}

void ServerSocket::notify()
{
    std::shared_ptr<ClientSocket> socket;
    try {
        socket = accept();
    } catch (const socket_error& error) {
        return backOff(platform::errorText(error.getError()));
    } catch (const std::bad_alloc&) {
        return backOff("out of memory");
    }
    if (!socket)
        return;
    try {
        m_listener->socketAccepted(socket);
    } catch (...) {
        // What was taken on of it goes with the last pointer; the connection is closed at once.
        socket->close();
        platform::debugPrint("ServerSocket: can't take on connection");
    }
}

size_t ServerSocket::countOpen()
{
    std::erase_if(m_accepted, [](const std::weak_ptr<ClientSocket>& entry) {
        const auto socket = entry.lock();
        return !socket || !socket->isOpen();
    });
    return m_accepted.size();
}

// The one in no game the longest goes; whether one went.
bool ServerSocket::evictIdle()
{
    std::shared_ptr<ClientSocket> idlest;
    for (const auto& entry : m_accepted)
        if (const auto socket = entry.lock(); socket && socket->isIdleOutsideAGame()
                                              && (!idlest || socket->outsideAGameSince() < idlest->outsideAGameSince()))
            idlest = socket;
    if (!idlest)
        return false;
    platform::debugPrint("ServerSocket: " + std::to_string(CONNECTION_LIMIT)
                         + " connections open, the one in no game the longest is closed");
    idlest->evict();
    return countOpen() < CONNECTION_LIMIT;
}

// A copy: a failing connection's player may be dropped while it is told.
void ServerSocket::flushQueues()
{
    const auto accepted = m_accepted;
    for (const auto& entry : accepted)
        if (const auto socket = entry.lock())
            socket->flush();
}

// What fails now (no descriptor left, no memory) would fail again at once: the socket leaves the
// read set for a moment instead of keeping the wait awake.
void ServerSocket::backOff(const std::string& failure)
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_lastFailureLog || now - *m_lastFailureLog >= LOG_INTERVAL) {
        m_lastFailureLog = now;
        platform::debugPrint("ServerSocket: accept failed: " + failure);
    }
    if (m_backOff)
        return;
    m_process.removeSocket(*this);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(ACCEPT_BACK_OFF).count();
    m_backOff = m_process.createTimer(this, static_cast<uint32_t>(micros / 1000000),
                                      static_cast<uint32_t>(micros % 1000000));
    m_backOff->start();
}

void ServerSocket::timerExpired(SystemTimer&)
{
    m_backOff.reset();
    m_process.addSocket(*this);
}
