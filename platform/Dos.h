#pragma once

// Paths and directories as the programs name them, mapped onto the file system:
// "NIL:" is /dev/null, "PROGDIR:" the directory of the running executable, "ENVARC:" the
// user's configuration folder. Relative paths are taken from the layer's own current directory,
// which leaves the process's working directory (and so a path the user typed) alone.

#include <cstddef>
#include <string>

namespace platform {

class DosWriter;

// The directory that holds the running executable (from /proc/self/exe), without a trailing '/'.
const std::string& programDirectory();
// Tests only, before the process object is made: the program's directory is that one instead
// (a test's own folder with the data and the programs it starts). The programs have no such switch.
void setProgramDirectoryForTests(const std::string& directory);

// "$XDG_CONFIG_HOME/zel" or else "~/.config/zel".
std::string configDirectory();

// The path with its volume name mapped; other paths are returned as they are.
std::string hostPath(const std::string& path);

// The path mapped as hostPath does and, when relative, taken from the current directory, as
// for a program to start, whose path does not go through openFile.
std::string absolutePath(const std::string& path);

// The descriptor relative paths are opened from (AT_FDCWD until changeDirectory is called).
int currentDirectoryFd();

// Makes the directory the current one; returns the previous one's descriptor to hand to
// restoreDirectory, or -1 (and changes nothing) when the directory cannot be opened.
int changeDirectory(const std::string& path);

// Makes a descriptor from changeDirectory current again and closes the one it replaces.
void restoreDirectory(int previousFd);

// Opens a path (mapped, relative to the current directory) with open(2) flags; -1 and errno
// on failure. The descriptor is close-on-exec.
int openFile(const std::string& path, int flags, int mode = 0666);

// Puts the bytes in the place of the file at path (mapped, relative to the current directory) so
// that a crash or a full disk leaves either the old file or the new one whole: a temporary file
// ".<name>.<random>.new" is created new beside it (never through a link, mode 0600), written,
// synced and renamed over the path, and the folder synced. False and errno on any failure, the
// old file untouched and the temporary file gone. Without overwrite, a file that is there when
// the new one would take its place stays, and the call fails with EEXIST: no other program can
// slip one in between a look and the rename.
// While a writer is set (deferReplacements), the work is handed to it with the folder's path: the
// call answers true at once, and the writer tells the outcome.
bool replaceFile(const std::string& path, const void* bytes, size_t size, bool overwrite = true);

// Opens the folder at path (relative to the descriptor from, as openat takes it) for replaceIn;
// -1 and errno on failure. The descriptor is close-on-exec.
int openFolder(int from, const std::string& path);

// The writer that replaceFile hands its work to from now on (none: it does it itself); returns
// the one set before.
DosWriter* deferReplacements(DosWriter* writer);

// The part of replaceFile after the folder is open: the temporary file, its sync, the rename and
// the folder's sync. False and errno on any failure.
bool replaceIn(int folder, const std::string& name, const void* bytes, size_t size, bool overwrite);

// Removes the temporary files that an interrupted replaceFile (a crash, a kill) left in the
// folder: regular files of its naming, older than a minute, so that one another program is
// writing now stays. Returns how many went.
size_t removeStaleTemporaries(const std::string& folder);

} // namespace platform
