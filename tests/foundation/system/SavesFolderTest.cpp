/*
 * Checks where SavesFolder::make() puts the folder, which mode it gets and when it throws, by
 * pointing XDG_DATA_HOME and HOME into a fresh temporary directory.
 */
#include "foundation/system/SavesFolder.h"
#include "foundation/system/io_error.h"
#include "tests/ScopedVariable.h"
#include "tests/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const std::string& path)
{
    // A missing path and a path that is no directory both give 0, so comparing with 0700 also
    // proves that the folder exists.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? info.st_mode & 0777 : 0;
}

} // namespace

TEST(SavesFolder, IsMadePrivateUnderTheDataHomeOrAFreshHome)
{
    struct Case {
        bool xdg;
        bool home;
        const char* folder; // below the temporary directory; null: io_error
    };
    // Both variables name the same directory, so the path below it shows which one was used: the
    // first row proves that XDG_DATA_HOME wins over HOME.
    const Case cases[] = {
        {true, true, "/zel/saves"},
        {false, true, "/.local/share/zel/saves"}, // a home without .local
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        TemporaryDirectory directory;
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg ? std::optional(directory.path()) : std::nullopt);
        ScopedVariable home("HOME", c.home ? std::optional(directory.path()) : std::nullopt);
        if (!c.folder) {
            EXPECT_THROW(SavesFolder::make(), io_error);
            continue;
        }
        const std::string expected = directory.path() + c.folder;
        EXPECT_EQ(SavesFolder::make(), expected) << c.folder;
        EXPECT_EQ(modeOf(expected), 0700u) << c.folder;
        EXPECT_EQ(SavesFolder::make(), expected) << "an existing folder is taken";
    }
}

TEST(SavesFolder, AFolderThatCannotBeMadeThrows)
{
    TemporaryDirectory directory;
    const std::string blocked = directory.path() + "/file";
    // Closing -1 fails, so this one check covers creat as well. A regular file in place of the
    // data home stops the folder from being made even for root, which a missing permission would
    // not.
    ASSERT_EQ(::close(::creat(blocked.c_str(), 0600)), 0);
    ScopedVariable xdg("XDG_DATA_HOME", blocked);
    EXPECT_THROW(SavesFolder::make(), io_error);
}
