/*
 * Runs the artwork generator as a separate program and compares what it writes with the artwork in
 * the source tree. Each test gets its own temporary directory, in which the output folder and the
 * contact sheet lie side by side. File names are compared first, then the decoded pictures, so a
 * different encoding of the same pixels still passes. A second test checks that bad arguments end
 * in exit code 1.
 */
#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The committed artwork is what the generator draws: run into a fresh folder, it writes the same
// files with the same pixels.

namespace {

namespace fs = std::filesystem;

int runGenerator(std::vector<std::string> arguments)
{
    return test::runProgram(ZEL_ARTGEN, std::move(arguments));
}

// A set makes the comparison independent of the order in which the directory is read. A missing
// directory throws, which fails the test.
std::set<std::string> filesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// Whether both files decode to the same pixels (or pens and colours).
::testing::AssertionResult samePicture(const fs::path& expected, const fs::path& actual)
{
    const display::PictureLoad a = display::loadPicture(expected.string());
    const display::PictureLoad b = display::loadPicture(actual.string());
    if (!a.picture || !b.picture)
        return ::testing::AssertionFailure() << "cannot load " << expected << " or " << actual;
    const display::BitMap& x = *a.picture->bitMap;
    const display::BitMap& y = *b.picture->bitMap;
    if (x.format() != y.format() || x.width() != y.width() || x.height() != y.height())
        return ::testing::AssertionFailure() << actual << " differs in format or size";
    if (a.picture->header.bmh_Masking != b.picture->header.bmh_Masking || a.picture->palette != b.picture->palette)
        return ::testing::AssertionFailure() << actual << " differs in alpha or colours";
    // Only the visible bytes of a row count: 10 pixels of 32 bits are 40 bytes, whatever
    // bytesPerRow says. Each picture steps by its own row length, since the two may differ, and
    // what lies past the visible bytes is ignored.
    const size_t rowBytes = size_t(x.width()) * (x.bitsPerPixel() / 8);
    for (int row = 0; row < x.height(); ++row) {
        if (std::memcmp(x.memory() + row * x.bytesPerRow(), y.memory() + row * y.bytesPerRow(), rowBytes) != 0)
            return ::testing::AssertionFailure() << actual << " differs in row " << row;
    }
    return ::testing::AssertionSuccess();
}

class ArtGenerator : public ::testing::Test {
protected:
    // The folder does not exist until the generator creates it, which lets a test tell whether
    // anything was written.
    fs::path output() const { return fs::path(directory.path()) / "Data"; }
    fs::path sheet() const { return fs::path(directory.path()) / "sheet.png"; }
    std::vector<std::string> arguments(const std::string& cursors) const
    {
        return {"--output=" + output().string(), "--sheet=" + sheet().string(), "--cursors=" + cursors};
    }

    TemporaryDirectory directory;
};

TEST_F(ArtGenerator, DrawsTheCommittedPicturesPixelForPixel)
{
    ASSERT_EQ(runGenerator(arguments(ZEL_SOURCE_DIR "/tools/artgen/cursors")), 0);
    const fs::path committed = fs::path(ZEL_SOURCE_DIR) / "data/Data";
    for (const char* folder : {"Images", "Cursors", "Logos", "Backfills"}) {
        SCOPED_TRACE(folder);
        const std::set<std::string> expected = filesIn(committed / folder);
        // Equality catches missing and surplus files alike. It must hold before the pictures are
        // compared, because the loop takes its names from the committed folder alone.
        ASSERT_EQ(filesIn(output() / folder), expected);
        for (const std::string& name : expected)
            EXPECT_TRUE(samePicture(committed / folder / name, output() / folder / name));
    }
    // 17 picture kinds for five nations make 85. The fixed number also keeps two equally
    // incomplete folders from passing as equal.
    EXPECT_EQ(filesIn(committed / "Images").size(), 85u);
    EXPECT_TRUE(samePicture(fs::path(ZEL_SOURCE_DIR) / "tools/artgen/contact-sheet.png", sheet()));
}

TEST_F(ArtGenerator, FailsWithoutItsPointerPicturesOrArguments)
{
    // The pointer pictures are read before any folder is made, so this failure must leave neither
    // the output folder nor the sheet.
    EXPECT_EQ(runGenerator(arguments(directory.path() + "/none")), 1);
    EXPECT_FALSE(fs::exists(output()));
    EXPECT_FALSE(fs::exists(sheet()));
    // First the sheet and the cursors are left out, then the cursors are left out and an option
    // the generator does not know is added.
    EXPECT_EQ(runGenerator({"--output=" + output().string()}), 1);
    EXPECT_EQ(runGenerator({"--output=" + output().string(), "--sheet=" + sheet().string(), "--shape"}), 1);
}

} // namespace
