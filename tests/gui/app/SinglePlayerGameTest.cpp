// A single-player game set up from the menus and played by clicks against the built server, with
// the built robot program playing the axis from the reference script.
#include "gui/app/RobotPlayer.h"
#include "platform/ui/intuition/InputEvent.h"
#include "tests/gui/app/RealServerSession.h"
#include "tests/support/HeadlessInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace {

const std::string PLAYERS = "Configure Players";

class SinglePlayerGameTest : public test::RealServerSession {
protected:
    SinglePlayerGameTest()
        : RealServerSession(240)
    {
    }
    // Picks the second entry ("Robot") of the nth chooser of the player dialog. Its list pops up
    // below it, in rows of the font's height: a click on the chooser opens it and one a row and a
    // half below its top picks that entry; until the chooser shows it, a row a pixel taller is
    // tried.
    void chooseRobot(size_t chooser)
    {
        struct Attempt {
            int row = 10;
            bool open = false;
        };
        driver.step([this, chooser, attempt = Attempt()]() mutable {
            const auto box = nthGadget(chooser, [](const std::string& line) {
                return line.find(" chooser.gadget ") != std::string::npos;
            });
            if (!box)
                return false;
            if (box->second.find("text=\"Robot\"") != std::string::npos)
                return true;
            const int x = box->first.left + box->first.width / 2;
            if (!attempt.open)
                driver.clickAt(x, box->first.top + box->first.height / 2);
            else
                driver.clickAt(x, box->first.top + box->first.height + 1 + attempt.row++ * 3 / 2);
            attempt.open = !attempt.open;
            return false;
        });
    }
    // The button of the first side's script, beside the field showing it.
    void clickScriptButton()
    {
        bool inScript = false;
        clickGadget(0, [inScript](const std::string& line) mutable {
            inScript = inScript || line.find(" getfile.gadget ") != std::string::npos;
            return inScript && line.find(" button.gadget ") != std::string::npos
                && line.find(" readonly") == std::string::npos;
        });
    }
    // The screen box and the dump line of the nth gadget of the player dialog whose line passes
    // the test.
    static std::optional<std::pair<test::DumpBox, std::string>> nthGadget(size_t nth,
                                                                          std::function<bool(const std::string&)> test)
    {
        std::istringstream lines(test::GuiDriver::dump());
        std::optional<test::DumpBox> window;
        size_t seen = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("window ", 0) == 0) {
                window = line.rfind("window \"" + PLAYERS + "\"", 0) == 0 ? test::boxOfLine(line) : std::nullopt;
            } else if (window && line.find("gadget ") != std::string::npos && test(line) && seen++ == nth) {
                test::DumpBox box = *test::boxOfLine(line);
                box.left += window->left;
                box.top += window->top;
                return std::pair{box, line};
            }
        }
        return std::nullopt;
    }
    // Clicks the nth gadget of the player dialog whose dump line passes the test, once shown.
    void clickGadget(size_t nth, std::function<bool(const std::string&)> test)
    {
        driver.step([this, nth, test] {
            const auto gadget = nthGadget(nth, test);
            if (gadget)
                driver.clickAt(gadget->first.left + gadget->first.width / 2, gadget->first.top + gadget->first.height / 2);
            return gadget.has_value();
        });
    }
    // The chat lines of the robot of the axis.
    std::vector<std::string> robotLines() const
    {
        std::vector<std::string> lines;
        std::istringstream dumped(dump());
        for (std::string line; std::getline(dumped, line);)
            if (const auto at = line.find(" text=\"Axis> "); at != std::string::npos)
                lines.push_back(line.substr(at + 7, line.size() - at - 8));
        return lines;
    }
};

} // namespace

// New by its command key; in the player dialog the axis nations are robots with the reference
// script, chosen in the file requester, the allies human. The client then plays the Soviet
// Union's first turn by clicking "End Action" in each phase, until the robot's turn begins; the
// robot's lines are in the chat list.
TEST_F(SinglePlayerGameTest, AGameSetUpFromTheMenusIsPlayedByClicksUpToTheRobotsTurn)
{
    connect();
    settle();
    test::input::key(0, 'n', ui::IEQUALIFIER_CONTROL);
    chooseRobot(0);
    chooseRobot(1);
    clickScriptButton();
    driver.waitFor("window \"Select a file\"");
    driver.during(test::input::cutField);
    driver.type(test::RealServer::program("Scripts/Reference.lua"));
    driver.click("", "OK");
    driver.click(PLAYERS, "Play");
    ASSERT_TRUE(until([&] { return window().isViewOpen() && shows("U.S.S.R."); })) << state();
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
