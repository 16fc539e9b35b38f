/*
 * Maps volume-style paths to host paths and opens files relative to a current directory that is
 * kept as a descriptor for the whole process. Files are replaced by writing a temporary file in
 * the target's folder, syncing it and renaming it, so a reader finds either the old content or the
 * new. replaceFile does this at once through replaceIn, or hands the job to the writer set by
 * deferReplacements. A successful changeDirectory must be paired with restoreDirectory, which
 * takes the descriptor it returned.
 */
#include "Dos.h"

#include "DosWriter.h"
#include "Entropy.h"
#include "Posix.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// AT_FDCWD stands for the process's own working directory; another value is a descriptor opened by
// changeDirectory.
int s_currentDirectory = AT_FDCWD;

std::string readProgramDirectory()
{
    char buffer[PATH_MAX];
    // readlink adds no terminating NUL, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer, static_cast<size_t>(length));
    const auto slash = path.rfind('/');
    // A program directly under the root would otherwise give an empty directory.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Only the path's letters are raised, so the volume must be passed in upper case; "progdir:x" then
// matches "PROGDIR:".
bool startsWithVolume(const std::string& path, const std::string& volume)
{
    return path.size() >= volume.size()
        && std::equal(volume.begin(), volume.end(), path.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

// Tries this many random names before giving up, should every one be taken.
constexpr int TEMPORARY_ATTEMPTS = 8;
// A temporary file: "." + name + "." + 8 hex digits + ".new".
constexpr size_t TEMPORARY_TAIL = 1 + 8 + 4;
// A temporary file this old is no longer being written.
constexpr std::chrono::seconds STALE_AGE{60};

// While null, replaceFile writes at once.
DosWriter* s_writer = nullptr;

// The shortest match has a name of one character: ".a.0123abcd.new" is 15 long, so dot is 15 - 13
// = 2 and the eight characters after it must be hex digits.
bool isTemporaryName(const std::string& name)
{
    if (name.size() < 1 + 1 + TEMPORARY_TAIL || name.front() != '.' || !name.ends_with(".new"))
        return false;
    const size_t dot = name.size() - TEMPORARY_TAIL;
    return name[dot] == '.'
        && std::all_of(name.begin() + static_cast<long>(dot) + 1, name.end() - 4,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Puts the temporary file in the name's place; without overwrite only where no file is. Where
// the file system has no rename that refuses a target, a link to the new name does the same.
bool renameInto(int folder, const std::string& temporary, const std::string& name, bool overwrite)
{
    if (overwrite)
        return ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Other errors, such as EEXIST for a name already taken, are final; these mean that the call
    // or its flag is not supported.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0)
        return false;
    ::unlinkat(folder, temporary.c_str(), 0);
    // The file has its new name by now, so a failed unlink does not change the result.
    return true;
}

// A write may take part of the bytes: of 10 with 4 taken, the next round offers the remaining 6.
bool writeAll(int fd, const void* bytes, size_t size)
{
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = retryOnInterrupt([&] { return ::write(fd, next, size); });
        if (written <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller to read.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Creates a temporary file of a name no one else chooses in the folder; -1 and errno on failure.
int createTemporary(int folder, const std::string& name, std::string& temporary)
{
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        uint32_t random = 0;
        if (!readEntropy(random)) {
            errno = EAGAIN;
            return -1;
        }
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.new", random);
        temporary = "." + name + suffix;
        const int fd = retryOnInterrupt([&] {
            // O_EXCL makes creation fail if the name exists, even as a symbolic link. The mode
            // stays with the file when it is renamed, so the replaced file gets it too.
            return ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        // Only a name already taken is worth another try; after the last one errno is still
        // EEXIST.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes and syncs the file, then closes it; false and errno when a step failed.
bool writeAndClose(int fd, const void* bytes, size_t size)
{
    // Syncing comes before the rename, so that the new name does not reach the disk ahead of its
    // content.
    const bool written = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    // close may overwrite errno, so the first error is kept. A close that fails after a good write
    // is itself the failure and leaves its own errno.
    const int error = errno;
    if (::close(fd) != 0 && written)
        return false;
    errno = error;
    return written;
}

std::string joined(const std::string& directory, const std::string& rest)
{
    return rest.empty() ? directory : directory + "/" + rest;
}

} // namespace

namespace {

std::string& programDirectoryRecord()
{
    // Read on first use. The test setter assigns to this same string, so references from
    // programDirectory see the change.
    static std::string directory = readProgramDirectory();
    return directory;
}

} // namespace

const std::string& programDirectory()
{
    return programDirectoryRecord();
}

void setProgramDirectoryForTests(const std::string& directory)
{
    programDirectoryRecord() = directory;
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
    // Whatever follows the volume is ignored here.
    if (startsWithVolume(path, "NIL:"))
        return "/dev/null";
    if (startsWithVolume(path, "PROGDIR:"))
        return joined(programDirectory(), path.substr(8));
    // 7 is the length of "ENVARC:", as 8 is that of "PROGDIR:"; a bare volume gives the directory
    // without a trailing slash.
    if (startsWithVolume(path, "ENVARC:"))
        return joined(configDirectory(), path.substr(7));
    return path;
}

std::string absolutePath(const std::string& path)
{
    const std::string mapped = hostPath(path);
    // With the process's own working directory in use, a relative path is returned as it is.
    if (s_currentDirectory == AT_FDCWD || mapped.starts_with('/'))
        return mapped;
    const std::string link = "/proc/self/fd/" + std::to_string(s_currentDirectory);
    char buffer[PATH_MAX];
    // A result that fills the buffer may have been cut, so it is not used below.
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

// The previous descriptor stays open and passes to the caller, who hands it to restoreDirectory.
// It can be AT_FDCWD, which is negative too, so test for failure with -1 and not with "below
// zero".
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

bool replaceFile(const std::string& path, const void* bytes, size_t size, bool overwrite)
{
    // A job waiting for the writer holds no descriptor: its folder is named by a path that
    // stays valid, and opened on its turn.
    const std::string mapped = s_writer ? absolutePath(path) : hostPath(path);
    const auto slash = mapped.rfind('/');
    // "a" gives ".", "/a" gives "/" and "x/a" gives "x".
    const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : mapped.substr(0, slash);
    const std::string name = slash == std::string::npos ? mapped : mapped.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        errno = EISDIR;
        return false;
    }
    if (s_writer) {
        // The bytes are copied, so the caller's buffer may go. True means here that the job was
        // handed over, not that the file is written.
        s_writer->replace(folderPath, name, std::string(static_cast<const char*>(bytes), size), overwrite);
        return true;
    }
    const int folder = openFolder(s_currentDirectory, folderPath);
    if (folder < 0)
        return false;
    const bool replaced = replaceIn(folder, name, bytes, size, overwrite);
    const int error = errno;
    closeQuietly(folder);
    errno = error;
    return replaced;
}

int openFolder(int from, const std::string& path)
{
    return retryOnInterrupt([&] { return ::openat(from, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

// Returns the former writer so that the caller can put it back; null returns to writing at once.
DosWriter* deferReplacements(DosWriter* writer)
{
    DosWriter* const previous = s_writer;
    s_writer = writer;
    return previous;
}

bool replaceIn(int folder, const std::string& name, const void* bytes, size_t size, bool overwrite)
{
    std::string temporary;
    const int fd = createTemporary(folder, name, temporary);
    // Each step runs only if the one before succeeded, so on failure the target keeps its old
    // content.
    const bool replaced = fd >= 0 && writeAndClose(fd, bytes, size) && renameInto(folder, temporary, name, overwrite);
    if (replaced) {
        ::fsync(folder); // the new name lasts; a failure here can no longer be undone
    } else if (fd >= 0) {
        // The caller should see why the replacement failed, not how the clean-up went.
        const int error = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        errno = error;
    }
    return replaced;
}

size_t removeStaleTemporaries(const std::string& folder)
{
    const int fd = retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        return 0;
    DIR* const entries = ::fdopendir(fd);
    if (!entries) {
        // fdopendir takes over the descriptor only on success; after that closedir closes it.
        closeQuietly(fd);
        return 0;
    }
    const auto now = std::chrono::system_clock::now();
    size_t removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        struct stat status {};
        // Links are not followed, and just regular files of the effective user count, so a
        // look-alike of another kind or owner stays.
        if (!isTemporaryName(name) || ::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(status.st_mtime);
        // The age test spares a file that another running process may still be writing.
        if (now - modified >= STALE_AGE && ::unlinkat(fd, name.c_str(), 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

} // namespace platform
