#pragma once

// Anonymous pipes between this program and the programs it starts.

#include <cstddef>
#include <sys/types.h>

namespace platform {

// Makes a pipe, both ends close-on-exec and the reading end non-blocking; false with errno when
// none can be made.
bool openPipe(int& reader, int& writer) noexcept;

// True when a read would not block: data waits, or the writer has closed its end, or an error.
bool hasInput(int fd) noexcept;

// One read of up to count bytes: the number read, 0 at the end of the data, -1 with errno
// (EAGAIN when nothing waits yet).
ssize_t readSome(int fd, void* bytes, size_t count) noexcept;

} // namespace platform
