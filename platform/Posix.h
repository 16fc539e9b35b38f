#pragma once

// The one place where raw system calls are retried, closed and turned into error numbers.

#include <cerrno>
#include <string>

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

} // namespace platform
