/*
 * Writes a buffer through OutputFile into real files and reads them back. Existing files are
 * overwritten from the start and keep any longer tail; missing ones are not created.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemFile.h"
#include "foundation/system/io_error.h"
#include "server/core/OutputFile.h"
#include "tests/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(OutputFileTest, WritesFromTheStartUpToTheLimitWithoutShorteningTheFile)
{
    struct Case {
        const char* name;
        std::string before;
        std::string written;
        // In LongerFile the six bytes of <Zel/> replace 012345, and 6789 stays.
        std::string after;
    } const cases[] = {
        {"EmptyFile", "", "<Zel/>", "<Zel/>"},
        {"LongerFile", "0123456789", "<Zel/>", "<Zel/>6789"},
        {"NothingToWrite", "kept", "", "kept"},
    };
    TemporaryDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = directory.path() + "/" + c.name;
        // Creates the file even for empty text, which OutputFile needs because it does not create
        // one itself.
        writeText(path, c.before);
        ByteBuffer document(16);
        document.put(c.written);
        // Ends the filling, so that write sees just the bytes put and not the whole capacity of
        // 16.
        document.flip();
        {
            // The inner scope destroys the file object before the contents are read back.
            OutputFile file{SystemFile(path)};
            file.write(document);
        }
        EXPECT_EQ(contentsOf(path), c.after);
    }
}

TEST(OutputFileTest, AFileThatDoesNotExistCannotBeOpened)
{
    TemporaryDirectory directory;
    EXPECT_THROW(OutputFile{SystemFile(directory.path() + "/missing.zel")}, io_error);
}
