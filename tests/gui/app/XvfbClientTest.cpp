// Zel-GUI on a real X server (run under xvfb-run): the mode dialog shows on the desktop, and a
// click sent with xdotool on "Quit", where the headless dump of the same dialog has it, ends the
// client with code 0.

#include "gui/parts/GuiProgram.h"

#include "platform/Dos.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Where the headless client shows "Quit" in the mode dialog (its centre), found from the dump
// in a child, which then quits through it.
bool quitButtonCentre(const TemporaryDirectory& output, int& x, int& y)
{
    test::ChildProcess child([&]() -> int {
        test::GuiCore core;
        test::GuiDriver driver(core.process);
        driver.step([&] {
            const auto box = test::findInDump(test::GuiDriver::dump(), "Choose Mode", "Quit");
            if (box)
                std::ofstream(output.path() + "/quit") << box->left + box->width / 2 << ' ' << box->top + box->height / 2;
            return box.has_value();
        }, "the gadget \"Quit\" in the window \"Choose Mode\"");
        driver.click("Choose Mode", "Quit");
        return runGuiProgram(core.process, {}, false);
    });
    if (child.wait() != 0)
        return false;
    std::ifstream in(output.path() + "/quit");
    return static_cast<bool>(in >> x >> y);
}

// The command's first line of output.
std::string firstLine(const std::string& command)
{
    std::string line;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        if (std::fgets(buffer, sizeof buffer, pipe))
            line = buffer;
        ::pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

} // namespace

TEST(XvfbClientTest, AClickOnQuitInTheModeDialogEndsTheClient)
{
    Watchdog watchdog(90);
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    test::PrivatePortDirectory ports;
    test::PrivateConfiguration configuration;
    configuration.writePreferences(test::preferencesText(test::WINDOW_800_600, 800, 600));
    const TemporaryDirectory output;
    int x = 0;
    int y = 0;
    ASSERT_TRUE(quitButtonCentre(output, x, y));

    ::unsetenv("ZEL_DISPLAY");
    ::setenv("ZEL_SCALE", "1", 1);
    test::ProgramRun client(platform::programDirectory() + "/Zel-GUI", {}, output.path() + "/stderr");
    // A search fails when a window it looks at closes meanwhile, as the client's first windows
    // may: it is made again.
    std::string window;
    for (int attempt = 0; attempt < 20 && window.empty() && client.poll() == -1; ++attempt) {
        if (attempt > 0)
            ::usleep(100000);
        window = firstLine("xdotool search --sync --onlyvisible --name '^Zel$' 2>/dev/null | head -n 1");
    }
    ASSERT_FALSE(window.empty()) << client.errors();
    // the dialog is drawn once the client waits for input; a click before that would be lost
    for (int i = 0; i < 40 && client.poll() == -1; ++i) {
        ::usleep(250000);
        std::system(("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y)
                     + " click 1").c_str());
    }
    EXPECT_EQ(client.wait(), 0) << client.errors();
}
