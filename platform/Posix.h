#pragma once

// The one place where raw system calls are retried, closed and turned into error numbers.

#include <cerrno>
#include <cstddef>
#include <string>
#include <sys/types.h>
#include <sys/uio.h>

namespace platform {

// Runs a system call again while it fails with EINTR; returns its last result.
template <typename Call>
auto retryOnInterrupt(Call call) -> decltype(call())
{
    for (;;) {
        auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}

// Closes a descriptor, keeping errno as it was; negative descriptors are ignored.
void closeQuietly(int fd) noexcept;

// The text of an errno value, for debug output.
std::string errorText(int error);

// Throws std::system_error with errno and what was being done.
[[noreturn]] void throwSystemError(const char* what);

// send without SIGPIPE on a closed peer, with the flags (MSG_DONTWAIT); -1 and errno on failure
// (never EINTR).
ssize_t sendBytes(int fd, const void* bytes, size_t count, int flags = 0);

// recv with the flags; -1 and errno on failure (never EINTR).
ssize_t receiveBytes(int fd, void* bytes, size_t count, int flags);

// sendmsg of the parts as one packet, without SIGPIPE, with the flags; -1 and errno on failure.
ssize_t sendParts(int fd, const iovec* parts, int count, int flags = 0);

// recvmsg into the parts; truncated tells that the packet was longer than the parts.
// -1 and errno on failure (never EINTR).
ssize_t receiveParts(int fd, iovec* parts, int count, int flags, bool& truncated);

// True when a read of the descriptor would not block now (data, end or error waiting).
bool isReadable(int fd);

} // namespace platform
