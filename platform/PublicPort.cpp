#include "PublicPort.h"

#include "PeerCredentials.h"
#include "PortDirectory.h"
#include "Posix.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int BACKLOG = 16;

sockaddr_un socketAddress(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool bindTo(int fd, const sockaddr_un& address)
{
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// A socket file whose program has gone refuses connections; a live one accepts.
bool isLive(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (probe < 0)
        throwSystemError("port socket");
    const int connected = retryOnInterrupt(
        [&] { return ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address); });
    const int error = errno;
    closeQuietly(probe);
    return connected == 0 || (error != ECONNREFUSED && error != ENOENT);
}

enum class Bound { YES, LIVE, FAILED };

// Binds the socket to the path, replacing a stale socket file there; anything else under the
// name stays and the bind fails (errno EADDRINUSE).
Bound bindName(int fd, const std::string& path)
{
    const sockaddr_un address = socketAddress(path);
    if (bindTo(fd, address))
        return Bound::YES;
    if (errno != EADDRINUSE)
        return Bound::FAILED;
    if (isLive(address))
        return Bound::LIVE;
    struct stat status{};
    if (::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && ::unlink(path.c_str()) == 0)
        return bindTo(fd, address) ? Bound::YES : Bound::FAILED;
    errno = EADDRINUSE;
    return Bound::FAILED;
}

} // namespace

std::unique_ptr<PublicPort> PublicPort::claim(const std::string& name)
{
    const std::string path = portPath(name);
    // Not blocking, so that accepting a connection that has gone again cannot hang the wait.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throwSystemError("port socket");
    const Bound bound = bindName(fd, path);
    struct stat status{};
    if (bound == Bound::LIVE) {
        closeQuietly(fd);
        return nullptr;
    }
    if (bound == Bound::FAILED || ::listen(fd, BACKLOG) != 0 || ::lstat(path.c_str(), &status) != 0) {
        const int error = errno;
        closeQuietly(fd);
        errno = error;
        throwSystemError("public port");
    }
    return std::unique_ptr<PublicPort>(new PublicPort(fd, path, status.st_ino));
}

bool PublicPort::exists(const std::string& name)
{
    return isLive(socketAddress(portPath(name)));
}

PublicPort::PublicPort(int fd, std::string path, ino_t inode)
    : m_fd(fd)
    , m_path(std::move(path))
    , m_inode(inode)
{
}

PublicPort::~PublicPort()
{
    // Only our own socket file: a later program may have claimed the name meanwhile.
    struct stat status{};
    if (::lstat(m_path.c_str(), &status) == 0 && status.st_ino == m_inode)
        ::unlink(m_path.c_str());
    closeQuietly(m_fd);
}

std::unique_ptr<PortChannel> PublicPort::accept()
{
    const int fd = retryOnInterrupt([&] { return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); });
    if (fd < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED)
            return nullptr;
        throwSystemError("accept");
    }
    if (!isServedPeer(fd)) {
        closeQuietly(fd);
        return nullptr;
    }
    return std::make_unique<PortChannel>(fd);
}

} // namespace platform
