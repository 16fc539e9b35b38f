// Screen Mode... with the screen-mode requester on screen, used by clicks as a user would.
#include "gui/app/ChangeScreenModeCommand.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GuiInterface.h"

#include "tests/Watchdog.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

class ScreenModeCommandTest : public ::testing::Test {
protected:
    // A client of a network game, not yet connected: its strip offers Screen Mode....
    void SetUp() override { core.start().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME); }
    // Serves the wait for a while, so that anything posted is handled.
    void serve()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < end)
            core.process.wait();
    }
    // The sizes of the modes the requester lists, as "W H".
    static std::vector<std::pair<int, int>> listedSizes(const std::string& dump)
    {
        std::vector<std::pair<int, int>> sizes;
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);) {
            int width = 0;
            int height = 0;
            const auto at = line.find(" text=\"");
            if (at != std::string::npos && std::sscanf(line.c_str() + at, " text=\"%d \xD7 %d", &width, &height) == 2)
                sizes.emplace_back(width, height);
        }
        return sizes;
    }

    Watchdog watchdog{30};
    test::GuiCore core;
    test::GuiDriver driver{core.process};
};

} // namespace

// The requester offers only modes the client can use, so no unusable choice can be made; its
// Cancel changes nothing and shows nothing.
TEST_F(ScreenModeCommandTest, TheRequesterOffersOnlyUsableModesAndItsCancelChangesNothing)
{
    const GameScreen* before = core.gui->getGameScreen();
    const std::string idle = test::GuiDriver::dump();
    std::string shown;
    driver.step([&] {
        shown = test::GuiDriver::dump();
        return shown.find("text=\"Cancel\"") != std::string::npos;
    }, "the text \"Cancel\"");
    driver.click("", "Cancel");
    ChangeScreenModeCommand().execute(*core.gui);
    EXPECT_FALSE(driver.stepsLeft());
    const auto sizes = listedSizes(shown);
    ASSERT_FALSE(sizes.empty()) << shown;
    for (const auto& [width, height] : sizes) {
        EXPECT_GE(width, 800) << shown;
        EXPECT_GE(height, 600) << shown;
    }
    serve();
    EXPECT_EQ(core.gui->getGameScreen(), before);
    EXPECT_EQ(core.gui->getGameScreen()->getWidth(), 800);
    EXPECT_EQ(test::GuiDriver::dump(), idle) << "nothing shown";
}

// A mode chosen in the requester becomes the screen's once the wait has served the change.
TEST_F(ScreenModeCommandTest, AModeChosenInTheRequesterBecomesTheScreens)
{
    driver.click("", "1024 \xD7 768 window");
    driver.click("", "OK");
    ChangeScreenModeCommand().execute(*core.gui);
    EXPECT_FALSE(driver.stepsLeft());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (core.gui->getGameScreen()->getWidth() != 1024 && std::chrono::steady_clock::now() < end)
        core.process.wait();
    EXPECT_EQ(core.gui->getGameScreen()->getWidth(), 1024);
    EXPECT_EQ(core.gui->getGameScreen()->getHeight(), 768);
    EXPECT_FALSE(test::hasWindow(test::GuiDriver::dump(), "Important"));
}
