#pragma once

// A single-player game set up from the menus against the built server (RealServerSession.h),
// with the built robot program playing the axis from the reference script, the allies left to
// the test's clicks.

#include "platform/ui/intuition/InputEvent.h"
#include "tests/gui/app/RealServerSession.h"
#include "tests/support/HeadlessInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test {

class MenuGameSession : public RealServerSession {
protected:
    // The player dialog's title.
    inline static const std::string PLAYERS = "Configure Players";

    explicit MenuGameSession(int patience = 240)
        : RealServerSession(patience)
    {
    }
    // New by its command key; in the player dialog the axis nations are robots with the
    // reference script, chosen in the file requester, the allies human; then Play, until the
    // game view shows the Soviet Union's turn.
    void setUpFromMenus()
    {
        connect();
        settle();
        input::key(0, 'n', ui::IEQUALIFIER_CONTROL);
        chooseRobot(0);
        chooseRobot(1);
        clickScriptButton();
        driver.waitFor("window \"Select a file\"");
        driver.during(input::cutField);
        driver.type(RealServer::program("Scripts/Reference.lua"));
        driver.click("", "OK");
        driver.click(PLAYERS, "Play");
        ASSERT_TRUE(until([&] { return window().isViewOpen() && shows("U.S.S.R."); })) << state();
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
        }, "the robot chosen in the chooser");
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
    static std::optional<std::pair<DumpBox, std::string>> nthGadget(size_t nth,
                                                                          std::function<bool(const std::string&)> test)
    {
        std::istringstream lines(GuiDriver::dump());
        std::optional<DumpBox> window;
        size_t seen = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("window ", 0) == 0) {
                window = line.rfind("window \"" + PLAYERS + "\"", 0) == 0 ? boxOfLine(line) : std::nullopt;
            } else if (window && line.find("gadget ") != std::string::npos && test(line) && seen++ == nth) {
                DumpBox box = *boxOfLine(line);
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
        }, "the gadget of the player dialog to click");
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

} // namespace test
