/*
 * Decides which path a client's file name stands for and reads a saved game whole into a buffer.
 * resolve takes a local name as it comes, while a remote one must pass isPlainName and lands in
 * the saves folder. read accepts only a regular file within the size limit.
 */
#include "server/core/SavedGameFile.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SavesFolder.h"
#include "foundation/system/io_error.h"
#include "platform/Dos.h"
#include "platform/Posix.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view SUFFIX = ".zel";

bool isControl(char c)
{
    // Without the cast, a signed char of a UTF-8 name would be negative and count as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// The file's bytes, when all of them could be read.
std::unique_ptr<ByteBuffer> readAll(int fd, uint32_t size)
{
    auto document = std::make_unique<ByteBuffer>(size);
    uint32_t done = 0;
    while (done < size) {
        const ssize_t got =
            platform::retryOnInterrupt([&] { return ::read(fd, document->getData() + done, size - done); });
        // Zero means the file ended before its stated size, so a shortened file counts as
        // unreadable.
        if (got <= 0)
            return nullptr;
        done += static_cast<uint32_t>(got);
    }
    document->setPosition(done);
    document->flip();
    return document;
}

// A relative name is taken from the server's working directory, for saving and opening alike
// (the layer's own current directory is the program's).
std::string fromWorkingDirectory(const std::string& name)
{
    const std::string mapped = platform::hostPath(name);
    if (mapped.empty() || mapped.front() == '/')
        return mapped;
    char directory[PATH_MAX];
    if (!::getcwd(directory, sizeof directory))
        return mapped;
    return std::string(directory) + "/" + mapped;
}

} // namespace

bool SavedGameFile::isPlainName(const std::string& name)
{
    // The suffix is four characters, so ".zel" alone is refused, "a.zel" passes and ".a.zel" fails
    // on its leading dot.
    if (name.size() <= SUFFIX.size() || !name.ends_with(SUFFIX) || name.front() == '.')
        return false;
    for (char c : name)
        if (c == '/' || isControl(c))
            return false;
    return true;
}

std::optional<std::string> SavedGameFile::resolve(const std::string& name, bool local)
{
    if (local)
        return fromWorkingDirectory(name);
    if (!isPlainName(name))
        return std::nullopt;
    try {
        return SavesFolder::make() + "/" + name;
    } catch (const io_error&) {
        return std::nullopt;
    }
}

// Opened without blocking, so that a FIFO is refused rather than waited on.
SavedGameFile::Contents SavedGameFile::read(const std::string& path, bool followLinks)
{
    // O_NOFOLLOW refuses a link only as the last part of the path; links among its folders are
    // still followed.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = platform::retryOnInterrupt([&] { return ::open(path.c_str(), flags); });
    if (fd < 0)
        return {errno == ENOENT ? Outcome::MISSING : Outcome::REFUSED, nullptr};
    struct stat status {};
    std::unique_ptr<ByteBuffer> document;
    // Checked on the open descriptor, so the answer concerns the very file being read, and the
    // size is bounded before it is narrowed to 32 bits.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= MAX_SIZE)
        document = readAll(fd, static_cast<uint32_t>(status.st_size));
    platform::closeQuietly(fd);
    if (!document)
        return {Outcome::REFUSED, nullptr};
    return {Outcome::READ, std::move(document)};
}
