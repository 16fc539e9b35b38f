/*
 * Reads small files whole under a byte limit and cuts text into lines. The path form opens a
 * descriptor, passes it to the descriptor form and closes it whatever came of the read. A failure
 * at any step gives nullopt, not partial text.
 */
#include "TextFile.h"

#include "Dos.h"
#include "Posix.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool readAll(int fd, size_t limit, std::string& text)
{
    char chunk[4096];
    for (;;) {
        const ssize_t count = retryOnInterrupt([&] { return ::read(fd, chunk, sizeof chunk); });
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        // The text never grows past limit, so the subtraction cannot wrap; a chunk that would pass
        // it fails the read instead of being cut.
        if (static_cast<size_t>(count) > limit - text.size())
            return false;
        text.append(chunk, static_cast<size_t>(count));
    }
}

} // namespace

std::optional<std::string> readTextFile(const std::string& path, size_t limit)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the regular-file check
    // then refuses it.
    const int fd = openFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    auto text = readRegularFile(fd, limit);
    closeQuietly(fd);
    return text;
}

std::optional<std::string> readRegularFile(int fd, size_t limit)
{
    struct stat info;
    std::string text;
    // The announced size is checked first; the read still stops at the limit if the file grows.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uintmax_t>(info.st_size) > limit
        || !readAll(fd, limit, text))
        return std::nullopt;
    return text;
}

std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line feed adds no empty line: "a\r\n\nb\n" gives "a", "" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

} // namespace platform
