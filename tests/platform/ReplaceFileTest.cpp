/*
 * Replaces files in temporary folders and then looks at the content, the names left in the folder
 * and the file mode. The failing cases count as much as the good ones: a write that breaks off, a
 * name that is taken and a folder that is missing must leave things as they were. A full disk is
 * imitated by lowering the file size limit of the process for a moment.
 */
#include "platform/Dos.h"
#include "tests/TemporaryDirectory.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Sorted, because a directory is listed in no fixed order. Names with a leading dot are included,
// so a hidden leftover shows up too.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Leaves out the overwrite argument; the tests below rely on its default replacing a file that is
// there.
bool replace(const std::string& path, const std::string& bytes)
{
    return platform::replaceFile(path, bytes.data(), bytes.size());
}

// Files may grow to no more than the limit while it lives: a write beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // Must come before the limit, as the signal for exceeding it ends the process by default.
        // Once it is ignored, the write returns an error instead.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. A lowered hard limit could not be raised again by an
        // ordinary process, and the destructor would fail to restore it.
        const rlimit limit{bytes, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    void (*m_handler)(int);
};

TEST(ReplaceFileTest, TheNewBytesTakeThePlaceOfTheOldFileWithNothingLeftBeside)
{
    TemporaryDirectory folder;
    const std::string path = folder.path() + "/game.zel";
    ASSERT_TRUE(replace(path, "first"));
    ASSERT_TRUE(replace(path, "second"));
    EXPECT_EQ(contentsOf(path), "second");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"game.zel"});
    struct stat status{};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask strips the file type bits; only the owner may read and write.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ReplaceFileTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    TemporaryDirectory folder;
    const std::string path = folder.path() + "/game.zel";
    ASSERT_TRUE(replace(path, "old game"));
    {
        // The limit lies halfway through the 8192 bytes, so the write fails after some have gone
        // out. It holds for the whole process, hence the narrow scope.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(replace(path, std::string(8192, 'n')));
    }
    EXPECT_EQ(contentsOf(path), "old game");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"game.zel"});
}

// Links in the folder are neither followed nor disturbed, whatever their names.
TEST(ReplaceFileTest, ALinkAtTheTargetIsReplacedAndNeverWrittenThrough)
{
    TemporaryDirectory folder;
    TemporaryDirectory elsewhere;
    const std::string outside = elsewhere.path() + "/outside";
    for (const char* name : {"game.zel", "game.zel.new", ".game.zel.new"})
        std::filesystem::create_symlink(outside, folder.path() + "/" + name);
    ASSERT_TRUE(replace(folder.path() + "/game.zel", "saved"));
    // The check follows links, so it turns true if a write through one of the three has created
    // the file outside.
    EXPECT_FALSE(std::filesystem::exists(outside));
    // symlink_status does not follow the link, so this shows that the link itself gave way to a
    // real file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder.path() + "/game.zel")));
    EXPECT_EQ(contentsOf(folder.path() + "/game.zel"), "saved");
}

// A file that is there when the new one would take its place stays, as if another program had
// put it there after a look found none.
TEST(ReplaceFileTest, WithoutOverwriteAFileThereStaysAndTheReplaceFailsAsExisting)
{
    TemporaryDirectory folder;
    const std::string path = folder.path() + "/game.zel";
    ASSERT_TRUE(platform::replaceFile(path, "first", 5, false)) << "no file was there";
    errno = 0;
    EXPECT_FALSE(platform::replaceFile(path, "second", 6, false));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(contentsOf(path), "first");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"game.zel"});
}

TEST(ReplaceFileTest, AMissingFolderOrAFolderAsTheNameFails)
{
    TemporaryDirectory folder;
    EXPECT_FALSE(replace(folder.path() + "/missing/game.zel", "x"));
    // These two paths name a folder rather than a file: one has nothing after the slash, the other
    // ends in "..".
    EXPECT_FALSE(replace(folder.path() + "/", "x"));
    EXPECT_FALSE(replace(folder.path() + "/..", "x"));
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

} // namespace
