/*
 * Makes pipes and reads them without waiting, restarting calls that a signal interrupts.
 */
#include "Pipes.h"

#include "Posix.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

bool openPipe(int& reader, int& writer) noexcept
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // Only the reading end is changed; a program writing to the other end still blocks when the
    // pipe is full.
    if (::fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0) {
        closeQuietly(fds[0]);
        closeQuietly(fds[1]);
        return false;
    }
    reader = fds[0];
    writer = fds[1];
    return true;
}

bool hasInput(int fd) noexcept
{
    pollfd entry{fd, POLLIN, 0};
    // poll reports a hang-up or an error unasked.
    return retryOnInterrupt([&] { return ::poll(&entry, 1, 0); }) > 0;
}

ssize_t readSome(int fd, void* bytes, size_t count) noexcept
{
    return retryOnInterrupt([&] { return ::read(fd, bytes, count); });
}

} // namespace platform
