#include "PublicPort.h"

#include "PeerCredentials.h"
#include "PortDirectory.h"
#include "Posix.h"

#include <cstring>
#include <fstream>
#include <sstream>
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

// The system's table of local sockets, one per line after a heading:
//   Num RefCount Protocol Flags Type St Inode Path
// Flags and Type are hexadecimal; Path, when there is one, runs to the end of the line.
constexpr const char* LOCAL_SOCKETS = "/proc/net/unix";
constexpr unsigned long ACCEPTING = 0x10000;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the line is a listening packet socket bound to the file.
bool listensOn(const std::string& line, const std::string& name, const struct stat& file)
{
    std::istringstream fields(line);
    std::string number, references, protocol;
    unsigned long flags = 0, type = 0;
    std::string state, inode;
    fields >> number >> references >> protocol >> std::hex >> flags >> type >> state >> inode;
    if (!fields || !(flags & ACCEPTING) || type != SOCK_SEQPACKET)
        return false;
    std::string bound;
    std::getline(fields >> std::ws, bound);
    struct stat boundFile{};
    return bound.ends_with("/" + name) && ::stat(bound.c_str(), &boundFile) == 0 && sameFile(boundFile, file);
}

// Whether a program listens on the socket file: a socket file whose program has gone has no
// listener. Looked up in the table, never by connecting, so that a look-up neither waits on a
// port whose queue is full nor leaves the port a connection to clean up. Throws
// std::system_error when the table cannot be read.
bool isLive(const std::string& path)
{
    struct stat file{};
    if (::stat(path.c_str(), &file) != 0 || !S_ISSOCK(file.st_mode))
        return false;
    const std::string name = path.substr(path.rfind('/') + 1);
    std::ifstream table(LOCAL_SOCKETS);
    if (!table)
        throwSystemError(LOCAL_SOCKETS); // never take a name without knowing it is free
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
        if (listensOn(line, name, file))
            return true;
    return false;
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
    if (isLive(path))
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
    return isLive(portPath(name));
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
