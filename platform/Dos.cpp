#include "Dos.h"

#include "Posix.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int s_currentDirectory = AT_FDCWD;

std::string readProgramDirectory()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer, static_cast<size_t>(length));
    const auto slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool startsWithVolume(const std::string& path, const std::string& volume)
{
    return path.size() >= volume.size()
        && std::equal(volume.begin(), volume.end(), path.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

std::string joined(const std::string& directory, const std::string& rest)
{
    return rest.empty() ? directory : directory + "/" + rest;
}

} // namespace

const std::string& programDirectory()
{
    static const std::string directory = readProgramDirectory();
    return directory;
}

std::string configDirectory()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/zel";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/zel";
}

std::string hostPath(const std::string& path)
{
    if (startsWithVolume(path, "NIL:"))
        return "/dev/null";
    if (startsWithVolume(path, "PROGDIR:"))
        return joined(programDirectory(), path.substr(8));
    if (startsWithVolume(path, "ENVARC:"))
        return joined(configDirectory(), path.substr(7));
    return path;
}

std::string absolutePath(const std::string& path)
{
    const std::string mapped = hostPath(path);
    if (s_currentDirectory == AT_FDCWD || mapped.starts_with('/'))
        return mapped;
    const std::string link = "/proc/self/fd/" + std::to_string(s_currentDirectory);
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    // A directory without a name of its own any more is still reached through its descriptor.
    const std::string directory = length > 0 && buffer[0] == '/' && static_cast<size_t>(length) < sizeof buffer
                                      ? std::string(buffer, static_cast<size_t>(length))
                                      : link;
    return joined(directory, mapped);
}

int currentDirectoryFd()
{
    return s_currentDirectory;
}

int changeDirectory(const std::string& path)
{
    const int fd = retryOnInterrupt([&] {
        return ::openat(s_currentDirectory, hostPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    if (fd < 0)
        return -1;
    const int previous = s_currentDirectory;
    s_currentDirectory = fd;
    return previous;
}

void restoreDirectory(int previousFd)
{
    if (s_currentDirectory != AT_FDCWD)
        closeQuietly(s_currentDirectory);
    s_currentDirectory = previousFd;
}

int openFile(const std::string& path, int flags, int mode)
{
    return retryOnInterrupt([&] {
        return ::openat(s_currentDirectory, hostPath(path).c_str(), flags | O_CLOEXEC, mode);
    });
}

} // namespace platform
