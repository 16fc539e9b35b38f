#pragma once

// Golden pictures: a test's picture is compared with tests/golden/gui/<name>.png, each channel
// of each pixel within a tolerance. A mismatch writes <name>-actual.png and <name>-diff.png (the
// pixels that differ in red) into the build's test-output folder and names them. With
// ZEL_UPDATE_GOLDEN=1 the golden is rewritten instead, to be reviewed with the change.

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace display {
class BitMap;
}

namespace test {

struct GoldenTolerance {
    int channelTolerance = 2;
    int maxDifferentPixels = 0;
};

struct ImageDifference {
    bool sameSize = true;
    int differentPixels = 0;
    int largestDelta = 0;
    int firstX = -1;
    int firstY = -1;
};

// Pixels of actual that differ from expected by more than tolerance in any of A, R, G, B.
ImageDifference compareImages(const display::BitMap& actual, const display::BitMap& expected, int tolerance);

// A PNG file as 32-bit pixels; null when it cannot be read.
std::unique_ptr<display::BitMap> readPng(const std::string& path);

struct GoldenPlace {
    std::string goldenDirectory;
    std::string outputDirectory;
    bool update = false;
};

// The source tree's golden folder, the build's test-output folder, ZEL_UPDATE_GOLDEN=1.
GoldenPlace defaultGoldenPlace();

::testing::AssertionResult matchesGolden(const display::BitMap& bitMap, const std::string& name,
    const GoldenPlace& place, GoldenTolerance tolerance = {});

// EXPECT_TRUE of matchesGolden in the default place.
void expectMatchesGolden(
    const display::BitMap& bitMap, const std::string& name, GoldenTolerance tolerance = {});

} // namespace test
