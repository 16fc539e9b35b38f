#pragma once

// Paths as the requesters and their callers join and split them: a drawer and a name make one
// path with one "/" between them, an absolute name stands for itself, and a drawer given as ""
// is the layer's current directory (platform::currentDirectoryFd).

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// Appends name to path with one separator between them (none after an empty path or one that
// ends in "/"); an absolute name replaces the path. False, path unchanged, when the result and
// its terminating zero would not fit in limit bytes.
bool addPart(std::string& path, std::string_view name, size_t limit);
// The last component of the path: the text after its last "/" (all of it when it has none).
std::string_view filePart(std::string_view path) noexcept;
// The drawer a path names, without its last component ("" for a bare name, "/" for "/x").
std::string pathPart(std::string_view path);
// The full name of the directory open on the descriptor (AT_FDCWD: the working directory);
// "" when it has none (the DOS error is then set).
std::string nameFromLock(int directoryFd);
// The layer's current directory, as a descriptor for nameFromLock (not to be closed).
int getCurrentDir() noexcept;
// The full name of the layer's current directory.
std::string currentDirName();

} // namespace ui
