#pragma once

// Small text files that come from outside (catalogs, tool types): read whole, with a limit.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The bytes of the file (path mapped, relative to the layer's current directory), or nullopt
// when it cannot be opened or read, is not a regular file, or holds more than limit bytes.
std::optional<std::string> readTextFile(const std::string& path, size_t limit);

// The bytes of an open descriptor, or nullopt when it is not a regular file, cannot be read or
// holds more than limit bytes. The descriptor stays open.
std::optional<std::string> readRegularFile(int fd, size_t limit);

// The lines of a text: split at line feeds, each without a trailing carriage return.
std::vector<std::string> textLines(const std::string& text);

} // namespace platform
