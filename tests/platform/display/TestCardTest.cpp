/*
 * Compares the test card with its golden image twice: drawn in this process, and written as a PNG
 * by the demo tool run as a child process. The second way also covers the tool's arguments and
 * exit codes, including its refusal of an unknown scene.
 */
#include "tools/zel-gui-demo/TestCard.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(TestCardTest, TheTestCardMatchesItsGolden)
{
    display::ColorMap colorMap;
    test::expectMatchesGolden(*demo::drawTestCard(colorMap), "testcard");
}

// Runs the demo tool with the arguments; its exit code.
int runDemo(const std::string& scene, const std::string& capture)
{
    test::ChildProcess child([&] {
        // The strings live in the child until execv replaces it, and data() gives the writable
        // characters argv asks for.
        std::string sceneArgument = "--scene=" + scene, captureArgument = "--capture=" + capture;
        char* const argv[]
            = {const_cast<char*>(ZEL_GUI_DEMO), sceneArgument.data(), captureArgument.data(), nullptr};
        ::execv(ZEL_GUI_DEMO, argv);
        // Reached only when execv fails; 98 keeps that apart from the tool's own 0 and 1.
        return 98;
    });
    return child.wait();
}

TEST(TestCardTest, TheDemoToolWritesTheSamePictureHeadless)
{
    TemporaryDirectory directory;
    const std::string capture = directory.path() + "/testcard.png";
    ASSERT_EQ(runDemo("testcard", capture), 0);
    const auto written = test::readPng(capture);
    const auto golden = test::readPng(test::defaultGoldenPlace().goldenDirectory + "/testcard.png");
    ASSERT_TRUE(written && golden);
    const auto difference = test::compareImages(*written, *golden, 2);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_EQ(difference.differentPixels, 0);
}

TEST(TestCardTest, TheDemoToolRefusesAnUnknownSceneAndWritesNothing)
{
    TemporaryDirectory directory;
    EXPECT_EQ(runDemo("nothing", directory.path() + "/nothing.png"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

} // namespace
