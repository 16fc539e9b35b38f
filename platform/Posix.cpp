/*
 * Wraps socket and descriptor calls so that callers need not handle EINTR or SIGPIPE themselves.
 * The send and receive functions report failure as -1 with errno, which throwSystemError turns
 * into an exception and so must be called before anything else changes errno.
 */
#include "Posix.h"

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace platform {

void closeQuietly(int fd) noexcept
{
    if (fd < 0)
        return;
    // close may overwrite the error that a caller is still about to report.
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

std::string errorText(int error)
{
    return std::strerror(error);
}

void throwSystemError(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

ssize_t sendBytes(int fd, const void* bytes, size_t count, int flags)
{
    return retryOnInterrupt([&] { return ::send(fd, bytes, count, MSG_NOSIGNAL | flags); });
}

ssize_t receiveBytes(int fd, void* bytes, size_t count, int flags)
{
    return retryOnInterrupt([&] { return ::recv(fd, bytes, count, flags); });
}

ssize_t sendParts(int fd, const iovec* parts, int count, int flags)
{
    msghdr message{};
    // msghdr has no const field for the parts; sendmsg only reads them, so the cast is harmless.
    message.msg_iov = const_cast<iovec*>(parts);
    message.msg_iovlen = static_cast<size_t>(count);
    return retryOnInterrupt([&] { return ::sendmsg(fd, &message, MSG_NOSIGNAL | flags); });
}

ssize_t receiveParts(int fd, iovec* parts, int count, int flags, bool& truncated)
{
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = static_cast<size_t>(count);
    const ssize_t received = retryOnInterrupt([&] { return ::recvmsg(fd, &message, flags); });
    // The flags are filled in only when recvmsg succeeds, so received is tested first.
    truncated = received >= 0 && (message.msg_flags & MSG_TRUNC) != 0;
    return received;
}

bool isReadable(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    // The zero timeout makes poll return at once; it reports a hang-up or error even though only
    // POLLIN is asked for.
    const int ready = retryOnInterrupt([&] { return ::poll(&entry, 1, 0); });
    if (ready < 0)
        throwSystemError("poll");
    return ready > 0;
}

} // namespace platform
