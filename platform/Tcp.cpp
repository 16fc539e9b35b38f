/*
 * IPv4 stream sockets are set up, tuned and queried here through plain descriptors, which belong
 * to the caller. Addresses and ports come from text or from the environment, which is read anew on
 * each call. Failure is reported by the return value, not by an exception. The frame length
 * functions convert between a number and the header bytes and do no input or output.
 */
#include "Tcp.h"

#include "Posix.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace platform {

namespace {

// inet_pton takes only numeric dotted addresses, so a host name fails here and is never looked up.
bool internetAddress(const std::string& text, uint16_t port, sockaddr_in& address)
{
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    return ::inet_pton(AF_INET, text.c_str(), &address.sin_addr) == 1;
}

} // namespace

uint16_t tcpPort()
{
    const char* text = std::getenv("ZEL_TCP_PORT");
    if (!text || !*text)
        return GAME_TCP_PORT;
    const char* end = text + std::strlen(text);
    uint16_t port = 0;
    const auto [stop, error] = std::from_chars(text, end, port);
    // Text such as "80x" or "70000" falls back to GAME_TCP_PORT, while "0" is a valid number and
    // is returned as it is.
    return error == std::errc() && stop == end ? port : GAME_TCP_PORT;
}

std::optional<TcpEndpoint> tcpEndpoint(const std::string& text)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return TcpEndpoint{text, tcpPort()};
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    uint16_t port = 0;
    const auto [stop, error] = std::from_chars(begin, end, port);
    if (error != std::errc() || stop != end || port == 0)
        return std::nullopt;
    return TcpEndpoint{text.substr(0, colon), port};
}

std::optional<std::string> tcpListenAddress()
{
    const char* text = std::getenv("ZEL_TCP_ADDRESS");
    if (!text || !*text)
        return ANY_ADDRESS;
    sockaddr_in address;
    // A malformed address gives nullopt instead of ANY_ADDRESS, so a typing error does not make
    // the program listen more widely than asked.
    if (!internetAddress(text, 0, address))
        return std::nullopt;
    return std::string(text);
}

// The highest byte goes first whatever the machine's byte order: 258 becomes 0, 0, 1, 2.
void encodeFrameLength(uint32_t length, uint8_t (&out)[FRAME_HEADER_SIZE])
{
    out[0] = static_cast<uint8_t>(length >> 24);
    out[1] = static_cast<uint8_t>(length >> 16);
    out[2] = static_cast<uint8_t>(length >> 8);
    out[3] = static_cast<uint8_t>(length);
}

uint32_t decodeFrameLength(const uint8_t (&in)[FRAME_HEADER_SIZE])
{
    // Each byte is widened before the shift; as a plain int, a first byte of 128 or more would be
    // shifted into the sign bit.
    return uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | uint32_t(in[3]);
}

int tcpSocket()
{
    return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

bool tcpConnect(int fd, const std::string& text, uint16_t port)
{
    sockaddr_in address;
    if (!internetAddress(text, port, address))
        return false;
    return retryOnInterrupt([&] {
        return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }) == 0;
}

int tcpListen(const std::string& text, uint16_t port, int backlog, bool nonBlocking)
{
    sockaddr_in address;
    if (!internetAddress(text, port, address)) {
        // inet_pton does not set errno for malformed text, so it is set here for the caller.
        errno = EINVAL;
        return -1;
    }
    const int fd = nonBlocking ? ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) : tcpSocket();
    if (fd < 0)
        return -1;
    // Lets a restarted program bind while connections of the previous run are still in TIME_WAIT.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
        // Closing may change errno, and the caller needs the one from bind or listen.
        const int error = errno;
        closeQuietly(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int tcpAccept(int listeningFd)
{
    // The accepted socket is blocking even if the listener is not, since on Linux accept4 takes
    // that only from its own flags.
    return retryOnInterrupt([&] { return ::accept4(listeningFd, nullptr, nullptr, SOCK_CLOEXEC); });
}

// Returns the first IPv4 address on an interface that is up and not loopback, or an empty string
// when there is none.
std::string hostAddress()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    std::string text;
    for (const ifaddrs* entry = interfaces; entry && text.empty(); entry = entry->ifa_next) {
        // ifa_addr is null for an interface without an address, so it is tested before the family
        // is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP)
            || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char buffer[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, buffer, sizeof buffer))
            text = buffer;
    }
    ::freeifaddrs(interfaces);
    return text;
}

// Tells which port the system chose after binding to port 0; a return of 0 means the query failed
// or the socket is unbound.
uint16_t tcpBoundPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

void setTransferOptions(int fd, std::chrono::milliseconds timeout)
{
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
    // Split because the microsecond part must stay below a million: 1500 ms becomes 1 s and 500000
    // µs. A timeout of zero means waiting without limit.
    const timeval time{static_cast<time_t>(microseconds / 1000000), static_cast<suseconds_t>(microseconds % 1000000)};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &time, sizeof time);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
    // Small writes go out at once instead of being held back to be joined with later ones.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void limitSendBuffer(int fd, int bytes)
{
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

void resetOnClose(int fd)
{
    // Lingering for zero seconds makes close drop unsent data and reset the connection instead of
    // ending it in the normal way.
    const linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

// 0 means only that nothing is waiting to be read, which is also so after the peer has closed;
// peerHasGone tells these apart.
int pendingBytes(int fd)
{
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

bool peerHasGone(int fd)
{
    // POLLRDHUP must be asked for, while the other three are reported regardless. It also appears
    // when the peer has only shut down its sending side, and unread data may remain then.
    pollfd entry{fd, POLLRDHUP, 0};
    return retryOnInterrupt([&] { return ::poll(&entry, 1, 0); }) > 0
        && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace platform
