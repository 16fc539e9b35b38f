/*
 * Exercises SystemFile and SystemFileWriter on real files in a temporary directory that belongs to
 * the fixture. The write() helper sends text through a ByteBuffer and a short-lived writer, while
 * contents() reads the file back with a plain ifstream, so the result is judged independently of
 * the classes under test. Between them the tests fix what counts as an ordinary false and what
 * raises io_error.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemFile.h"
#include "foundation/system/SystemFileWriter.h"
#include "foundation/system/io_error.h"
#include "tests/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class SystemFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_directory.path() + "/" + name; }

    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void write(const SystemFile& file, const std::string& text)
    {
        ByteBuffer buffer(static_cast<uint32_t>(text.size()));
        buffer.put(text);
        // The writer is a temporary that is gone at the end of this statement, so callers look at
        // the file after its destructor has run.
        SystemFileWriter(file).write(buffer);
    }

    TemporaryDirectory m_directory;
};

} // namespace

TEST_F(SystemFileTest, MissingFileHasNoSizeAndCannotBeRemoved)
{
    // A file that is not there is no removal failure: remove() returns false in both modes and
    // does not throw.
    for (auto failure : {SystemFile::RemoveFailure::THROW, SystemFile::RemoveFailure::RETURN_FALSE}) {
        SystemFile file(path("missing"), failure);
        EXPECT_FALSE(file.exists());
        EXPECT_EQ(file.getSize(), 0u);
        EXPECT_FALSE(file.remove());
    }
}

TEST_F(SystemFileTest, CreateWriteAndRemove)
{
    SystemFile file(path("game.zel"));
    EXPECT_TRUE(file.create());
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.getSize(), 0u);

    write(file, "document");
    EXPECT_EQ(file.getSize(), 8u);
    EXPECT_EQ(contents(file.getPath()), "document");

    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(file.exists());
}

TEST_F(SystemFileTest, CreateLeavesAnExistingFileAndWriterOverwritesFromTheStart)
{
    SystemFile file(path("old"));
    ASSERT_TRUE(file.create());
    write(file, "long old text");
    // False means that the file was already there; its text must survive the call.
    EXPECT_FALSE(file.create());
    EXPECT_EQ(contents(file.getPath()), "long old text");

    write(file, "new");
    // Three bytes replace "lon" and the other ten of the thirteen stay, because opening a writer
    // does not truncate.
    EXPECT_EQ(contents(file.getPath()), "newg old text") << "the old tail stays behind";
}

TEST_F(SystemFileTest, EmptyBufferWritesNothing)
{
    SystemFile file(path("empty"));
    ASSERT_TRUE(file.create());
    ByteBuffer buffer(0);
    SystemFileWriter(file).write(buffer);
    EXPECT_EQ(file.getSize(), 0u);
}

TEST_F(SystemFileTest, FailuresRaiseIoError)
{
    EXPECT_THROW(SystemFile(path("no/such/dir")).create(), io_error);
    // The writer opens an existing file only; it does not create a missing one, so create() has to
    // come first.
    EXPECT_THROW(SystemFileWriter{SystemFile(path("missing"))}, io_error);
    EXPECT_THROW(SystemFile(path("missing")).renameTo(SystemFile(path("other"))), io_error);
}

TEST_F(SystemFileTest, RemoveFailureFollowsTheBuildsOption)
{
    // A directory exists but cannot be unlinked as a file.
    ASSERT_TRUE(std::filesystem::create_directory(path("folder")));
    EXPECT_THROW(SystemFile(path("folder")).remove(), io_error);
    // The same failed unlink as above, reported by the return value because this object was built
    // with RETURN_FALSE.
    EXPECT_FALSE(SystemFile(path("folder"), SystemFile::RemoveFailure::RETURN_FALSE).remove());
    EXPECT_TRUE(SystemFile(path("folder")).exists());
}

TEST_F(SystemFileTest, RenameReplacesTheTarget)
{
    SystemFile temporary(path("game.zel.tmp"));
    SystemFile target(path("game.zel"));
    ASSERT_TRUE(target.create());
    write(target, "old");
    ASSERT_TRUE(temporary.create());
    write(temporary, "new game");
    // The target exists already and is replaced, so a finished temporary file can take the place
    // of an old game in one step.
    temporary.renameTo(target);
    EXPECT_FALSE(temporary.exists());
    EXPECT_EQ(contents(target.getPath()), "new game");
}

TEST_F(SystemFileTest, NilIsTheNullDevice)
{
    SystemFile nil("NIL:");
    // The device is there without create(), and its size remains 0 after a write.
    EXPECT_TRUE(nil.exists());
    write(nil, "discarded");
    EXPECT_EQ(nil.getSize(), 0u);
}
