// A single-player game set up from the menus and played by clicks against the built server, with
// the built robot program playing the axis from the reference script.
#include "gui/dialogs/RobotPlayer.h"
#include "tests/gui/app/MenuGameSession.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using SinglePlayerGameTest = test::MenuGameSession;

} // namespace

// New by its command key; in the player dialog the axis nations are robots with the reference
// script, chosen in the file requester, the allies human. The client then plays the Soviet
// Union's first turn by clicking "End Action" in each phase, until the robot's turn begins; the
// robot's lines are in the chat list.
TEST_F(SinglePlayerGameTest, AGameSetUpFromTheMenusIsPlayedByClicksUpToTheRobotsTurn)
{
    ASSERT_NO_FATAL_FAILURE(setUpFromMenus());
    EXPECT_FALSE(driver.stepsLeft());
    ASSERT_EQ(core.gui->getRobots().size(), 1u);
    EXPECT_TRUE(core.gui->getRobots().front()->isReading());

    ASSERT_TRUE(until(
        [&] {
            if (shows("Germany"))
                return true;
            if (!driver.stepsLeft())
                driver.click("", "End Action");
            return false;
        },
        std::chrono::seconds(120)))
        << state();
    EXPECT_FALSE(robotLines().empty()) << dump();
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_FALSE(test::hasWindow(test::GuiDriver::dump(), "Important")) << "no notice";
}
