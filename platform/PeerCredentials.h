#pragma once

// Only processes of the same user are served through the public ports.

namespace platform {

// Whether a peer running as peerUser is served by a process running as ownUser.
bool isServedPeer(unsigned peerUser, unsigned ownUser);

// Whether the peer of a connected local socket is served (its credentials from the kernel);
// false when they cannot be had.
bool isServedPeer(int fd);

} // namespace platform
