/*
 * Compares a picture with a stored PNG and turns the outcome into a GoogleTest result. In update
 * mode the picture replaces the stored one and nothing is compared. Otherwise two limits apply:
 * how far a channel may be off before a pixel counts as different, and how many such pixels are
 * accepted. A failure writes the picture to the output directory, along with a picture of the
 * differences when the sizes match, and names the files it could write.
 */
#include "GoldenImage.h"

#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"
#include "platform/display/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace test {

namespace {

// Gives the largest difference of the four 8-bit channels, alpha included, and not their sum:
// 0xFF102030 against 0xFF142010 differs by 4, 0 and 32, so the result is 32.
int channelDelta(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return largest;
}

// The differing pixels in opaque red over a darkened copy of the picture.
std::unique_ptr<display::BitMap> diffPicture(
    const display::BitMap& actual, const display::BitMap& expected, int tolerance)
{
    // Takes its size from the actual picture and reads the expected one at the same coordinates,
    // so both must be the same size; matchesGolden checks that first.
    auto diff
        = display::p96AllocBitMap(actual.width(), actual.height(), 32, nullptr, display::RGBFB_A8R8G8B8);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const uint32_t pixel = actual.pixelRow(y)[x];
            const bool differs = channelDelta(pixel, expected.pixelRow(y)[x]) > tolerance;
            // The shift divides each colour by four and the mask drops the bits that slide in from
            // the channel above: 0xFF80C040 becomes 0xFF203010.
            diff->pixelRow(y)[x] = differs ? 0xFFFF0000 : 0xFF000000 | (pixel >> 2 & 0x3F3F3F);
        }
    return diff;
}

std::string describe(const ImageDifference& difference)
{
    // Comes first because compareImages counts no pixels when the sizes differ.
    if (!difference.sameSize)
        return "the sizes differ";
    return std::to_string(difference.differentPixels) + " pixels differ, the first at "
        + std::to_string(difference.firstX) + ", " + std::to_string(difference.firstY) + ", by up to "
        + std::to_string(difference.largestDelta);
}

} // namespace

ImageDifference compareImages(const display::BitMap& actual, const display::BitMap& expected, int tolerance)
{
    ImageDifference difference;
    // Must come before the loops, which use the actual picture's bounds to read both pictures.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        difference.sameSize = false;
        return difference;
    }
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const int delta = channelDelta(actual.pixelRow(y)[x], expected.pixelRow(y)[x]);
            // A difference equal to the tolerance still passes: with a tolerance of 2, a delta of
            // 2 is skipped and 3 is counted.
            if (delta <= tolerance)
                continue;
            // True only for the first differing pixel, as the count is compared before it goes up.
            // The scan runs row by row, so this is the leftmost one in the topmost row that
            // differs.
            if (difference.differentPixels++ == 0) {
                difference.firstX = x;
                difference.firstY = y;
            }
            difference.largestDelta = std::max(difference.largestDelta, delta);
        }
    return difference;
}

std::unique_ptr<display::BitMap> readPng(const std::string& path)
{
    auto load = display::loadPicture(path);
    // A failed load and a pixel format other than Argb32 both give null, which matchesGolden
    // reports as no readable golden.
    if (!load.picture || load.picture->bitMap->format() != display::BitMap::Format::Argb32)
        return nullptr;
    return std::move(load.picture->bitMap);
}

GoldenPlace defaultGoldenPlace()
{
    const char* update = std::getenv("ZEL_UPDATE_GOLDEN");
    // An unset variable gives a null pointer, so it is tested before the string is made; values
    // other than exactly 1 leave the golden alone.
    return {ZEL_GOLDEN_DIR, ZEL_TEST_OUTPUT_DIR, update && std::string(update) == "1"};
}

::testing::AssertionResult matchesGolden(const display::BitMap& bitMap, const std::string& name,
    const GoldenPlace& place, GoldenTolerance tolerance)
{
    const std::string golden = place.goldenDirectory + "/" + name + ".png";
    // Returns before the golden is read, so an update run passes whatever the picture shows,
    // provided that the file can be written.
    if (place.update) {
        if (!display::writePng(bitMap, golden))
            return ::testing::AssertionFailure() << "cannot rewrite " << golden;
        std::fprintf(stderr, "rewrote %s: review it with the change\n", golden.c_str());
        return ::testing::AssertionSuccess();
    }
    const auto expected = readPng(golden);
    ImageDifference difference;
    if (expected) {
        difference = compareImages(bitMap, *expected, tolerance.channelTolerance);
        if (difference.sameSize && difference.differentPixels <= tolerance.maxDifferentPixels)
            return ::testing::AssertionSuccess();
    }
    // An error here is ignored because the comparison has already failed: if the directory is
    // missing, the writes below fail and the message just leaves out their paths.
    std::error_code ignored;
    std::filesystem::create_directories(place.outputDirectory, ignored);
    const std::string actual = place.outputDirectory + "/" + name + "-actual.png";
    auto failure = ::testing::AssertionFailure() << name << ": ";
    if (!expected)
        failure << "no readable golden " << golden << " (ZEL_UPDATE_GOLDEN=1 writes it)";
    else
        failure << describe(difference);
    if (display::writePng(bitMap, actual))
        failure << "; the picture is in " << actual;
    // A picture of the differences needs a golden of the same size; in the other cases the message
    // ends with the actual picture.
    if (expected && difference.sameSize) {
        const std::string diff = place.outputDirectory + "/" + name + "-diff.png";
        if (display::writePng(*diffPicture(bitMap, *expected, tolerance.channelTolerance), diff))
            failure << ", the differences in " << diff;
    }
    return failure;
}

void expectMatchesGolden(const display::BitMap& bitMap, const std::string& name, GoldenTolerance tolerance)
{
    // Records a failure without ending the test, so one test can check several pictures.
    EXPECT_TRUE(matchesGolden(bitMap, name, defaultGoldenPlace(), tolerance));
}

} // namespace test
