/*
 * Works on a file purely by its path. No descriptor is kept between calls: each call maps the path
 * anew and resolves it against the directory current at that moment, so a relative path follows a
 * change of directory.
 */
#include "SystemFile.h"

#include "io_error.h"
#include "foundation/containers/ByteBuffer.h"
#include "platform/Dos.h"
#include "platform/Posix.h"

#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool examine(const std::string& path, struct stat& info)
{
    // Flag 0 follows symbolic links, so a link whose target is missing counts as not there.
    return ::fstatat(platform::currentDirectoryFd(), platform::hostPath(path).c_str(), &info, 0) == 0;
}

} // namespace

SystemFile::SystemFile(std::string path, RemoveFailure removeFailure)
    : m_path(std::move(path))
    , m_removeFailure(removeFailure)
{
}

bool SystemFile::exists() const
{
    struct stat info;
    return examine(m_path, info);
}

uint32_t SystemFile::getSize() const
{
    struct stat info;
    if (!examine(m_path, info) || info.st_size < 0)
        return 0;
    constexpr auto largest = std::numeric_limits<uint32_t>::max();
    // Held at the largest value instead of wrapping: a file of 5368709120 bytes gives 4294967295,
    // not 1073741824.
    return static_cast<unsigned long long>(info.st_size) > largest ? largest
                                                                  : static_cast<uint32_t>(info.st_size);
}

bool SystemFile::create() const
{
    if (exists())
        return false;
    const int fd = platform::openFile(m_path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        throw io_error();
    platform::closeQuietly(fd);
    return true;
}

bool SystemFile::remove() const
{
    if (!exists())
        return false;
    // Flag 0 deletes no directory, though exists accepts one; that case ends in the failure
    // handling below.
    if (::unlinkat(platform::currentDirectoryFd(), platform::hostPath(m_path).c_str(), 0) == 0)
        return true;
    if (m_removeFailure == RemoveFailure::THROW)
        throw io_error();
    return false;
}

void SystemFile::renameTo(const SystemFile& target) const
{
    const int directory = platform::currentDirectoryFd();
    if (::renameat(directory, platform::hostPath(m_path).c_str(), directory,
                   platform::hostPath(target.m_path).c_str()) != 0)
        throw io_error();
}

void SystemFile::replaceWith(const ByteBuffer& buffer, bool overwrite) const
{
    if (!platform::replaceFile(m_path, buffer.getData(), buffer.getLimit(), overwrite))
        throw io_error();
}
