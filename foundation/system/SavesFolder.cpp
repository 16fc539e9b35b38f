/*
 * Finds the base folder from the environment and makes the folders below it one level at a time,
 * since mkdir makes only the last part of a path.
 */
#include "foundation/system/SavesFolder.h"

#include "foundation/system/io_error.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr mode_t FOLDER_MODE = 0700;

void makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), FOLDER_MODE) != 0 && errno != EEXIST)
        throw io_error();
}

} // namespace

std::string SavesFolder::make()
{
    std::string path;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        path = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        // A fresh home may lack .local as well.
        path = std::string(home) + "/.local";
        makeFolder(path);
        path += "/share";
    } else {
        throw io_error();
    }
    // The empty first part makes the base itself: /home/u/.local/share, then
    // /home/u/.local/share/zel, then its saves.
    for (const char* part : {"", "/zel", "/saves"}) {
        path += part;
        makeFolder(path);
    }
    return path;
}
