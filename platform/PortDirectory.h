#pragma once

// Public port names live as sockets in a directory that only this user can enter.

#include <string>

namespace platform {

// The private directory of this user's public ports: $ZEL_RUNTIME_DIR when set, else
// $XDG_RUNTIME_DIR/zel, else /tmp/zel-<uid>; created with mode 0700 when missing.
// Throws std::system_error when it cannot be made, or when it is not a directory of this user
// closed to everybody else.
std::string portDirectory();

// The socket path of a public port name in portDirectory(). Throws std::invalid_argument for a
// name that is empty, ".", "..", holds a '/' or makes a path too long for a socket address;
// std::system_error as portDirectory.
std::string portPath(const std::string& name);

// Whether a directory of that owner and mode may hold this user's ports: owned by the user and
// with no permission bits for group or others.
bool isPrivateDirectory(unsigned owner, unsigned mode, unsigned user);

} // namespace platform
