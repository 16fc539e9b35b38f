/*
 * Checks the ILBM writer at two levels. The packing of rows and the refusal of unsuitable bitmaps
 * are tested by direct calls; the command line tool is run as a program on small text pictures.
 * Its result is read back through the display library's loader, so the writer is measured against
 * an independent reader. Refused input must give exit code 1 and no output file.
 */
#include "tools/zel-ilbm/IlbmWriter.h"

#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ilbm {
namespace {

using Bytes = std::vector<uint8_t>;

// In the packed bytes a control byte n up to 127 is followed by n + 1 literal bytes, and one above
// 128 repeats the next byte 257 - n times: 0xFF gives 2, 0xFE gives 3, 0x81 gives 128.
struct PackCase {
    const char* what;
    Bytes row;
    Bytes packed;
};

TEST(IlbmWriterTest, RowsPackIntoRepeatAndLiteralRuns)
{
    // Both rows go just past the 128 bytes one run can hold. Of 129 sevens, 128 fit the repeat and
    // the last becomes a literal of one.
    Bytes long129(129, 7), literal130;
    for (int i = 0; i < 130; ++i)
        literal130.push_back(static_cast<uint8_t>(i));
    // Control byte 127 announces the values 0 to 127; control byte 1 then announces the remaining
    // two, 128 and 129.
    Bytes literalPacked = {127};
    literalPacked.insert(literalPacked.end(), literal130.begin(), literal130.begin() + 128);
    literalPacked.insert(literalPacked.end(), {1, 128, 129});
    const PackCase cases[] = {
        {"one byte", {5}, {0, 5}},
        {"a pair repeats", {5, 5}, {0xFF, 5}},
        {"literal then repeat", {1, 2, 3, 3, 3}, {1, 1, 2, 0xFE, 3}},
        {"repeat then literal", {9, 9, 1, 2}, {0xFF, 9, 1, 1, 2}},
        {"a repeat of 129 is two runs", long129, {0x81, 7, 0, 7}},
        {"a literal of 130 is two runs", literal130, literalPacked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        packByteRun1(c.row.data(), c.row.size(), out);
        EXPECT_EQ(out, c.packed);
    }
}

TEST(IlbmWriterTest, WhatIsNoPenPictureIsRefused)
{
    // The first bitmap holds colours instead of pens and the second has no width. The third is
    // refused for its mask alone: a single byte cannot cover four rows.
    const auto argb = display::p96AllocBitMap(4, 4, 32, nullptr, display::RGBFB_A8R8G8B8);
    const auto empty = display::allocBitMap(0, 4, 2);
    const auto pens = display::allocBitMap(4, 4, 2);
    IlbmOptions wrongMask;
    wrongMask.maskPlane = {0xFF};
    EXPECT_THROW(encodeIlbm(*argb, {}), std::invalid_argument);
    EXPECT_THROW(encodeIlbm(*empty, {}), std::invalid_argument);
    EXPECT_THROW(encodeIlbm(*pens, {}, wrongMask), std::invalid_argument);
}

// Runs the tool with the arguments; its exit code.
int runTool(std::vector<std::string> arguments)
{
    return test::runProgram(ZEL_ILBM, std::move(arguments));
}

class IlbmToolTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return directory.path() + "/" + name; }
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before the tool starts.
    void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
    TemporaryDirectory directory;
};

TEST_F(IlbmToolTest, ATextPictureBecomesAnIlbmOfItsPensAndColours)
{
    // A dot stands for pen 0. No depth is given, and the pens 0 to 3 come out in two planes.
    write("arrow.txt", "1..\n.23\n");
    ASSERT_EQ(runTool({"--byterun1", "--palette=000000,FF8800,FFFFFF,102030", file("arrow.txt"),
                  file("arrow.ilbm")}),
        0);
    const auto load = display::loadPicture(file("arrow.ilbm"));
    // This must stop the test on failure, since the picture is dereferenced next.
    ASSERT_EQ(load.error, 0);
    const display::BitMap& pens = *load.picture->bitMap;
    ASSERT_EQ(pens.width(), 3);
    ASSERT_EQ(pens.height(), 2);
    EXPECT_EQ(pens.depth(), 2);
    EXPECT_EQ(Bytes(pens.penRow(0), pens.penRow(0) + 3), (Bytes{1, 0, 0}));
    EXPECT_EQ(Bytes(pens.penRow(1), pens.penRow(1) + 3), (Bytes{0, 2, 3}));
    // The loader returns colours with full alpha, so FF8800 reads back as 0xFFFF8800.
    EXPECT_EQ(load.picture->palette, (std::vector<uint32_t>{0xFF000000, 0xFFFF8800, 0xFFFFFFFF, 0xFF102030}));
}

TEST_F(IlbmToolTest, WhatIsNoPictureIsRefusedAndWritesNothing)
{
    write("wide.txt", "0123\n");
    write("ragged.txt", "00\n000\n");
    write("letters.txt", "0a\n");
    write("empty.txt", "");
    // Pens 0 to 3 of wide.txt fit two planes, so in the later rows the option or the missing
    // output name is what gets refused. The other texts fail by rows of unequal length, a
    // character that is no pen, and no rows at all.
    const std::vector<std::string> cases[] = {
        {"--depth=1", file("wide.txt"), file("out.ilbm")}, // pen 3 in one plane
        {"--depth=2", file("ragged.txt"), file("out.ilbm")},
        {file("letters.txt"), file("out.ilbm")},
        {file("empty.txt"), file("out.ilbm")},
        {"--depth=9", file("wide.txt"), file("out.ilbm")},
        {"--palette=FF88", file("wide.txt"), file("out.ilbm")},
        {"--palette=GG8800", file("wide.txt"), file("out.ilbm")},
        {"--shape", file("wide.txt"), file("out.ilbm")},
        {file("wide.txt")},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(runTool(arguments), 1);
        EXPECT_FALSE(std::filesystem::exists(file("out.ilbm")));
    }
}

} // namespace
} // namespace ilbm
