/*
 * Turns a port name into the path of its socket, choosing, creating and checking the directory on
 * the way. portPath tests the name first, then goes through portDirectory on each call, so a
 * directory that has since been opened to others is refused with an exception.
 */
#include "PortDirectory.h"

#include "Posix.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

std::string chosenDirectory()
{
    // An empty variable counts as unset and falls through to the next choice.
    if (const char* test = std::getenv("ZEL_RUNTIME_DIR"); test && *test)
        return test;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/zel";
    return "/tmp/zel-" + std::to_string(::geteuid());
}

// Not followed through a symbolic link: in /tmp another user could have planted one.
void checkPrivate(const std::string& directory)
{
    struct stat status{};
    if (::lstat(directory.c_str(), &status) != 0)
        throwSystemError("port directory");
    if (!S_ISDIR(status.st_mode) || !isPrivateDirectory(status.st_uid, status.st_mode, ::geteuid()))
        throw std::system_error(EPERM, std::generic_category(),
                                "port directory " + directory + " is not private (a directory of this user, mode 0700)");
}

} // namespace

bool isPrivateDirectory(unsigned owner, unsigned mode, unsigned user)
{
    // The mask 077 keeps the group and other bits: 0700 gives 0 and passes, 0750 leaves 050 and
    // fails.
    return owner == user && (mode & 077) == 0;
}

std::string portDirectory()
{
    const std::string directory = chosenDirectory();
    // EEXIST says nothing of the entry's type, owner or mode, so checkPrivate must follow.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        throwSystemError("port directory");
    checkPrivate(directory);
    return directory;
}

std::string portPath(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw std::invalid_argument("bad port name");
    std::string path = portDirectory() + "/" + name;
    // The >= leaves one byte for the terminating null.
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        throw std::invalid_argument("port name too long");
    return path;
}

} // namespace platform
