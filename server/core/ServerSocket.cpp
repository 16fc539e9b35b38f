#include "ServerSocket.h"

#include "ClientSocket.h"
#include "ServerSocketListener.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/net/socket_error.h"
#include "platform/DebugOutput.h"
#include "platform/DescriptorSet.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"

#include <sys/socket.h>

namespace {

constexpr int BACKLOG = 1;

} // namespace

ServerSocket::ServerSocket(SystemProcess& process, uint16_t port, ServerSocketListener* listener,
                           std::chrono::milliseconds deadline)
    : m_process(process)
    , m_listener(listener)
    , m_deadline(deadline)
    , m_fd(platform::tcpListen("0.0.0.0", port, BACKLOG, true))
{
    if (m_fd < 0)
        throw socket_error(errno);
    m_port = platform::tcpBoundPort(m_fd);
    m_process.addSocket(*this);
}

ServerSocket::~ServerSocket()
{
    m_process.removeSocket(*this);
    ::shutdown(m_fd, SHUT_RDWR);
    platform::closeQuietly(m_fd);
}

std::string ServerSocket::getAddress() const
{
    const std::string address = platform::hostAddress();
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
    if (fd >= platform::DescriptorSet::SIZE) {
        platform::closeQuietly(fd);
        platform::debugPrint("ServerSocket: connection refused, descriptor " + std::to_string(fd)
                             + " cannot be waited on");
        return nullptr;
    }
    if (countOpen() >= CONNECTION_LIMIT) {
        platform::closeQuietly(fd);
        platform::debugPrint("ServerSocket: connection refused, " + std::to_string(CONNECTION_LIMIT)
                             + " connections open");
        return nullptr;
    }
    auto socket = ClientSocket::create(m_process, m_listener, fd, m_deadline);
    m_accepted.push_back(socket);
    return socket;
}

void ServerSocket::notify()
{
    std::shared_ptr<ClientSocket> socket;
    try {
        socket = accept();
    } catch (const socket_error& error) {
        platform::debugPrint("ServerSocket: accept failed: " + platform::errorText(error.getError()));
        return;
    } catch (const std::bad_alloc&) {
        platform::debugPrint("ServerSocket: accept failed: out of memory");
        return;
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
