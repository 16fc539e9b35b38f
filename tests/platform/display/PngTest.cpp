/*
 * Checks that a bitmap written as PNG reads back with the same pixel words, that a refused write
 * leaves nothing behind, and that the golden-image helpers judge pictures as the other tests need.
 * A GoldenPlace holds the golden directory, the output directory and whether goldens are to be
 * updated. With the update flag matchesGolden stores the picture; without it, it compares the
 * picture with the stored one and on a failure leaves what it was given in the output directory.
 */
#include "platform/display/PngWriter.h"

#include "platform/display/BitMap.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace display {
namespace {

// Alpha runs through all 256 values once, as y * 16 + x, while red follows the column and green
// the row. Pixel (5, 2) is 0x2555225A, so a swapped channel or a shifted pixel changes the words.
std::unique_ptr<BitMap> everyAlpha()
{
    auto bitMap = p96AllocBitMap(16, 16, 32, nullptr, RGBFB_A8R8G8B8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bitMap->pixelRow(y)[x]
                = uint32_t(y * 16 + x) << 24 | uint32_t(x * 17) << 16 | uint32_t(y * 17) << 8 | 0x5A;
    return bitMap;
}

TEST(PngTest, APictureWrittenReadsBackWithEveryPixelAndItsAlpha)
{
    TemporaryDirectory directory;
    const auto picture = everyAlpha();
    const std::string path = directory.path() + "/picture.png";
    ASSERT_TRUE(writePng(*picture, path));
    const auto read = test::readPng(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width(), 16);
    ASSERT_EQ(read->height(), 16);
    // Comparing the memory in one go counts on rows of 64 bytes without gaps in both bitmaps. It
    // includes the colour under alpha 0: pixel (0, 0) must come back as 0x0000005A.
    EXPECT_EQ(std::memcmp(read->memory(), picture->memory(), 16 * 16 * 4), 0);
}

TEST(PngTest, WhatCannotBeWrittenIsRefusedAndLeavesNoFile)
{
    TemporaryDirectory directory;
    const auto pens = allocBitMap(4, 4, 2);
    const auto empty = p96AllocBitMap(0, 3, 32, nullptr, RGBFB_A8R8G8B8);
    EXPECT_FALSE(writePng(*pens, directory.path() + "/pens.png"));
    EXPECT_FALSE(writePng(*empty, directory.path() + "/empty.png"));
    EXPECT_FALSE(writePng(*everyAlpha(), directory.path() + "/missing/folder.png"));
    // Covers temporary files too: a refused write may not leave a partial one.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

TEST(PngTest, AnEarlierFileIsReplacedWhole)
{
    TemporaryDirectory directory;
    const std::string path = directory.path() + "/picture.png";
    // Larger than the second picture, so that the width read back tells which of the two is in the
    // file.
    auto first = p96AllocBitMap(30, 30, 32, nullptr, RGBFB_A8R8G8B8);
    ASSERT_TRUE(writePng(*first, path));
    ASSERT_TRUE(writePng(*everyAlpha(), path));
    const auto read = test::readPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 16);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1)
        << "no temporary file left";
}

struct CompareCase {
    const char* what;
    int width;
    uint32_t changed; // the new word of pixel (3, 1)
    test::ImageDifference expected;
};

TEST(GoldenImageTest, PicturesDifferByPixelsWithAChannelBeyondTheTolerance)
{
    // A channel may differ by up to the tolerance of 2. Red 0x5C against 0x5A stays within it, and
    // then even largestDelta is 0; blue 0x57 is off by 3 and counts; alpha 0x4B against 0x23 is
    // off by 40. Pictures of different sizes are not compared by pixel, so their counts stay 0 and
    // the position stays -1.
    const CompareCase cases[] = {
        {"the same", 16, 0x235A5A5A, {true, 0, 0, -1, -1}},
        {"red off by 2", 16, 0x235C5A5A, {true, 0, 0, -1, -1}},
        {"blue off by 3", 16, 0x235A5A57, {true, 1, 3, 3, 1}},
        {"alpha off by 40", 16, 0x4B5A5A5A, {true, 1, 40, 3, 1}},
        {"another size", 15, 0x235A5A5A, {false, 0, 0, -1, -1}},
    };
    const auto expected = p96AllocBitMap(16, 4, 32, nullptr, RGBFB_A8R8G8B8);
    // Only this pixel is set. The cases count on the rest being equal in two newly allocated
    // bitmaps.
    expected->pixelRow(1)[3] = 0x235A5A5A;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto actual = p96AllocBitMap(c.width, 4, 32, nullptr, RGBFB_A8R8G8B8);
        actual->pixelRow(1)[3] = c.changed;
        const auto difference = test::compareImages(*actual, *expected, 2);
        EXPECT_EQ(difference.sameSize, c.expected.sameSize);
        EXPECT_EQ(difference.differentPixels, c.expected.differentPixels);
        EXPECT_EQ(difference.largestDelta, c.expected.largestDelta);
        EXPECT_EQ(difference.firstX, c.expected.firstX);
        EXPECT_EQ(difference.firstY, c.expected.firstY);
    }
}

class GoldenPlaceTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return directory.path() + "/" + name; }
    // Declared before the two places, whose initializers read its path. Neither golden nor output
    // exists yet: a test creates golden where it needs it, and output appears only when a failure
    // is written.
    TemporaryDirectory directory;
    test::GoldenPlace place{directory.path() + "/golden", directory.path() + "/output", false};
    test::GoldenPlace updating{directory.path() + "/golden", directory.path() + "/output", true};
};

TEST_F(GoldenPlaceTest, AnUpdateWritesTheGoldenThatThePictureThenMatches)
{
    std::filesystem::create_directory(file("golden"));
    const auto picture = everyAlpha();
    EXPECT_TRUE(test::matchesGolden(*picture, "card", updating));
    EXPECT_TRUE(std::filesystem::exists(file("golden/card.png")));
    EXPECT_TRUE(test::matchesGolden(*picture, "card", place));
    EXPECT_FALSE(std::filesystem::exists(file("output"))) << "nothing written for a match";
}

TEST_F(GoldenPlaceTest, AMismatchNamesAndWritesThePictureAndItsDifferences)
{
    std::filesystem::create_directory(file("golden"));
    auto picture = everyAlpha();
    ASSERT_TRUE(test::matchesGolden(*picture, "card", updating));
    // Green goes from 0x22 to 0x26, a difference of 4.
    picture->pixelRow(2)[5] ^= 0x00000400;
    const auto result = test::matchesGolden(*picture, "card", place);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixels differ, the first at 5, 2"), std::string::npos)
        << result.message();
    const auto actual = test::readPng(file("output/card-actual.png"));
    const auto diff = test::readPng(file("output/card-diff.png"));
    ASSERT_TRUE(actual && diff);
    EXPECT_EQ(actual->pixelRow(2)[5], picture->pixelRow(2)[5]);
    // The difference picture marks a differing pixel in opaque red, and its neighbour must not
    // have that colour.
    EXPECT_EQ(diff->pixelRow(2)[5], 0xFFFF0000u);
    EXPECT_NE(diff->pixelRow(2)[6], 0xFFFF0000u);
    // The difference of 4 is above both limits given here, so the match rests on the allowance for
    // a pixel that differs.
    EXPECT_TRUE(test::matchesGolden(*picture, "card", place, {2, 1})) << "one pixel allowed";
}

TEST_F(GoldenPlaceTest, AMissingGoldenFailsAndKeepsThePicture)
{
    const auto result = test::matchesGolden(*everyAlpha(), "none", place);
    EXPECT_FALSE(result);
    // The message has to name the setting that creates the golden.
    EXPECT_NE(std::string(result.message()).find("ZEL_UPDATE_GOLDEN=1"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(file("output/none-actual.png")));
}

} // namespace
} // namespace display
