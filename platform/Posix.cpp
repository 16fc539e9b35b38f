#include "Posix.h"

#include <cstring>
#include <unistd.h>

namespace platform {

void closeQuietly(int fd) noexcept
{
    if (fd < 0)
        return;
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

std::string errorText(int error)
{
    return std::strerror(error);
}

} // namespace platform
