/*
 * Probes IPv4 by binding a throwaway TCP socket to loopback. The port stays zero, so the kernel
 * picks a free one and no busy port can fail the test.
 */
#include "NetworkStatus.h"

#include "Posix.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {

bool isNetworkReady() noexcept
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    closeQuietly(fd);
    return bound;
}

} // namespace platform
