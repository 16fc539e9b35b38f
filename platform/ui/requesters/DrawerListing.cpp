/*
 * Reads a drawer into sorted entries plus lines of text for the user. listDrawer opens the
 * directory, passes each name through the filters, sorts what is left and then adds its notes;
 * errors of the system become a note through drawerProblem. When reading breaks off midway, the
 * entries found so far are still returned, with a note.
 */
#include "DrawerListing.h"

#include "FilePattern.h"

#include "platform/Dos.h"
#include "platform/display/Latin1Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// closedir also closes the descriptor that fdopendir took over, so listDrawer closes it by hand
// only when fdopendir failed.
struct DirCloser {
    void operator()(DIR* dir) const noexcept { closedir(dir); }
};

// Only the name's ASCII capitals are folded, so "Tool.INFO" matches as well.
bool endsWithInfo(const std::string& name)
{
    constexpr std::string_view INFO = ".info";
    if (name.size() < INFO.size())
        return false;
    return std::equal(INFO.begin(), INFO.end(), name.end() - INFO.size(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b + 32 : b); });
}

// The Latin-1 form of a UTF-8 name, false when the name has none.
bool latin1Name(const std::string& name, std::string& shown)
{
    shown = display::latin1FromUtf8(name);
    // A name that lost anything in the conversion does not come back the same, and so is found
    // out. The shown text has been overwritten even then.
    return display::utf8FromLatin1(shown) == name;
}

// The entry's type mostly settles it without a stat. Links and unknown types are looked up with
// flags 0, which follows links: a link to a directory is a drawer, a dangling one is not.
bool isDrawer(int dirFd, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    struct stat info {};
    return fstatat(dirFd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// Folds Latin-1 capitals by adding 0x20, as 0xC9 to 0xE9; 0xD7 is the multiplication sign and has
// no small form. The unsigned copy is needed because char may be signed.
std::string lowered(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 0x20);
    }
    return lower;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

std::string drawerProblem(const std::string& shownDrawer, int error)
{
    const std::string name = quoted(shownDrawer.empty() ? "." : shownDrawer);
    switch (error) {
    case ENOENT:
        return "The drawer " + name + " is not there.";
    case ENOTDIR:
        return name + " is not a drawer.";
    default:
        return "The drawer " + name + " can't be read: " + display::latin1FromUtf8(std::strerror(error)) + ".";
    }
}

DrawerListing listDrawer(const std::string& drawer, const std::string& pattern, bool rejectIcons)
{
    DrawerListing listing;
    const std::string shownDrawer = display::latin1FromUtf8(drawer);
    // O_DIRECTORY makes a plain file fail with ENOTDIR, for which drawerProblem has its own
    // sentence.
    const int fd = openat(platform::currentDirectoryFd(), drawer.empty() ? "." : drawer.c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::unique_ptr<DIR, DirCloser> dir(fd >= 0 ? fdopendir(fd) : nullptr);
    if (!dir) {
        // Saved first, since close may change errno.
        const int error = errno;
        if (fd >= 0)
            close(fd);
        listing.notes.push_back(drawerProblem(shownDrawer, error));
        return listing;
    }
    listing.readable = true;
    size_t unshown = 0;
    size_t files = 0;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry)
            break;
        DrawerEntry item;
        item.name = entry->d_name;
        if (item.name.empty() || item.name.front() == '.')
            continue;
        item.drawer = isDrawer(dirfd(dir.get()), *entry);
        if (!item.drawer && rejectIcons && endsWithInfo(item.name))
            continue;
        if (!latin1Name(item.name, item.shown)) {
            ++unshown;
            continue;
        }
        // Files are counted before the pattern is tried, so the note below can tell a drawer
        // without files from one where none match. Drawers skip the pattern and stay reachable.
        if (!item.drawer) {
            ++files;
            if (!matchPattern(pattern, item.shown))
                continue;
        }
        listing.entries.push_back(std::move(item));
    }
    if (errno != 0)
        listing.notes.push_back(drawerProblem(shownDrawer, errno));
    // Names equal without case fall back to their exact text, which puts "Read" before "read"
    // whatever order the directory gave.
    std::stable_sort(listing.entries.begin(), listing.entries.end(), [](const DrawerEntry& a, const DrawerEntry& b) {
        if (a.drawer != b.drawer)
            return a.drawer;
        const std::string la = lowered(a.shown);
        const std::string lb = lowered(b.shown);
        return la != lb ? la < lb : a.shown < b.shown;
    });
    const bool anyFile = std::any_of(listing.entries.begin(), listing.entries.end(),
                                     [](const DrawerEntry& e) { return !e.drawer; });
    if (!anyFile)
        listing.notes.push_back(files == 0 ? "No files in this drawer." : "No files match " + quoted(pattern) + ".");
    if (unshown == 1)
        listing.notes.push_back("1 name is not shown: it is not Latin-1 text.");
    else if (unshown > 1)
        listing.notes.push_back(std::to_string(unshown) + " names are not shown: they are not Latin-1 text.");
    return listing;
}

} // namespace ui
