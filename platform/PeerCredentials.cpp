/*
 * Compares the peer's user, as the kernel reports it, with this process's effective user; root
 * gets no exception when the two differ.
 */
#include "PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool isServedPeer(unsigned peerUser, unsigned ownUser)
{
    return peerUser == ownUser;
}

bool isServedPeer(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return false;
    return isServedPeer(credentials.uid, ::geteuid());
}

} // namespace platform
