/*
 * Joins and splits paths as plain text and asks the system for the name of an open directory. The
 * text functions never touch the disk, so ".." and doubled slashes stay as written.
 */
#include "PathParts.h"

#include "platform/Dos.h"
#include "platform/DosError.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace ui {

bool addPart(std::string& path, std::string_view name, size_t limit)
{
    // Built aside, so that a result over the limit leaves path as it was.
    std::string joined;
    if (!name.empty() && name.front() == '/') {
        joined = name;
    } else {
        joined = path;
        if (!joined.empty() && joined.back() != '/' && !name.empty())
            joined += '/';
        joined += name;
    }
    // With a limit of 8, seven characters fit.
    if (joined.size() + 1 > limit)
        return false;
    path = std::move(joined);
    return true;
}

std::string_view filePart(std::string_view path) noexcept
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string pathPart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::string nameFromLock(int directoryFd)
{
    if (directoryFd == AT_FDCWD) {
        char buffer[PATH_MAX];
        if (getcwd(buffer, sizeof buffer))
            return buffer;
    } else {
        const std::string link = "/proc/self/fd/" + std::to_string(directoryFd);
        char buffer[PATH_MAX];
        // readlink adds no terminating zero and cuts a long name without an error, so a completely
        // filled buffer is treated as a failure.
        const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
        if (length > 0 && static_cast<size_t>(length) < sizeof buffer)
            return std::string(buffer, static_cast<size_t>(length));
    }
    platform::setIoErr(platform::ERROR_OBJECT_NOT_FOUND);
    return {};
}

int getCurrentDir() noexcept
{
    return platform::currentDirectoryFd();
}

std::string currentDirName()
{
    return nameFromLock(getCurrentDir());
}

} // namespace ui
