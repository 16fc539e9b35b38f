#pragma once

// The listening side of a public port name: the socket of that name in the port directory.
// Clients connect to it by name; every accepted connection becomes a PortChannel.

#include "PortChannel.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace platform {

class PublicPort {
public:
    // Claims the name: listens on its socket, replacing a stale socket left by a program that
    // has gone. Null when a live port already has the name. Throws std::system_error when the
    // socket cannot be made, std::invalid_argument for a bad name.
    static std::unique_ptr<PublicPort> claim(const std::string& name);

    // Whether a live port has the name (something listens there). Never waits, and connects to
    // nothing. Throws as claim.
    static bool exists(const std::string& name);

    ~PublicPort();
    PublicPort(const PublicPort&) = delete;
    PublicPort& operator=(const PublicPort&) = delete;

    // The listening descriptor, for the wait: readable when a connection waits.
    int getDescriptor() const noexcept { return m_fd; }

    // Takes one waiting connection. Null when none waits, or when its peer is another user
    // (that connection is closed at once). Throws std::system_error when accepting fails.
    std::unique_ptr<PortChannel> accept();

private:
    PublicPort(int fd, std::string path, ino_t inode);

    int m_fd;
    std::string m_path;
    ino_t m_inode;
};

} // namespace platform
