// Zel-GUI as a user starts it: its arguments, and a start without a display.

#include "platform/Dos.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/support/GuiCore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ProgramRun.h"
#include "gui/parts/GuiProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

struct ArgumentCase {
    std::vector<std::string> arguments;
    const char* line;
};

class ProgramTest : public ::testing::Test {
protected:
    std::string program() const { return platform::programDirectory() + "/Zel-GUI"; }
    std::string errorFile() const { return errors.path() + "/stderr"; }

    Watchdog watchdog;
    test::PrivatePortDirectory ports;
    test::PrivateConfiguration configuration;
    TemporaryDirectory errors;
};

} // namespace

TEST_F(ProgramTest, ArgumentsThatDoNotMatchTheTemplateEndItWithOneFaultLine)
{
    ::setenv("ZEL_DISPLAY", "headless", 1);
    const ArgumentCase CASES[] = {
        {{"EXTRA"}, "Zel-GUI: wrong number of arguments"},
        {{"LANGUAGE"}, "Zel-GUI: value after keyword missing"},
    };
    for (const ArgumentCase& c : CASES) {
        SCOPED_TRACE(c.arguments.front());
        test::ProgramRun run(program(), c.arguments, errorFile());
        EXPECT_EQ(run.nextLine(), c.line);
        EXPECT_EQ(run.nextLine(), std::nullopt) << "one line";
        EXPECT_EQ(run.wait(), 20);
        EXPECT_EQ(run.errors(), "") << "no window, no requester";
    }
    ::unsetenv("ZEL_DISPLAY");
}

// The screen of the preferences cannot open, and without preferences the screen-mode requester
// cannot open either (a cancel): each time the fatal line follows the reason.
TEST_F(ProgramTest, WithoutADisplayStandardErrorSaysWhy)
{
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("ZEL_DISPLAY");
    const struct {
        bool preferences;
        const char* fatal;
    } CASES[] = {
        {true, "Important: Screen mode is invalid [Ok]\nZel: No valid screen mode available [Ok]\n"},
        {false, "Zel: No valid screen mode available [Ok]\n"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.preferences ? "with preferences" : "without preferences");
        if (c.preferences)
            configuration.writePreferences(test::preferencesText(test::WINDOW_800_600, 800, 600));
        else
            std::filesystem::remove(configuration.preferencesPath());
        test::ProgramRun run(program(), {}, errorFile() + (c.preferences ? "-1" : "-2"));
        EXPECT_EQ(run.wait(), 20);
        EXPECT_EQ(run.errors(), std::string("Zel-GUI: no display: DISPLAY is not set\n") + c.fatal);
    }
    if (!kept.empty())
        ::setenv("DISPLAY", kept.c_str(), 1);
}

// Started headless, from a working directory without any data, with valid preferences: the data
// beside the program is found and the mode dialog comes up; Ctrl-C then ends the client normally.
TEST_F(ProgramTest, FromAnotherWorkingDirectoryTheDataBesideTheProgramIsFoundAndCtrlCEndsIt)
{
    ::setenv("ZEL_DISPLAY", "headless", 1);
    configuration.writePreferences(test::preferencesText(test::WINDOW_800_600, 800, 600));
    const TemporaryDirectory elsewhere;
    const auto kept = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    test::ProgramRun run(program(), {}, errorFile());
    std::filesystem::current_path(kept);
    ::unsetenv("ZEL_DISPLAY");
    // the client is up once it has claimed nothing and still runs; give it its start
    for (int i = 0; i < 300 && run.poll() == -1 && run.errors().empty(); ++i)
        ::usleep(10000);
    ASSERT_EQ(run.poll(), -1) << run.errors();
    ::kill(run.pid(), SIGINT);
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_EQ(run.errors(), "");
}

// With LANGUAGE and a catalog of that name beside the program, the mode dialog speaks it.
TEST_F(ProgramTest, TheLanguageNamesTheCatalogTheTextsComeFrom)
{
    TemporaryDirectory output;
    test::ChildProcess child([&]() -> int {
        test::ProgramFolder folder;
        std::filesystem::create_directories(folder.path() + "/Catalogs/deutsch");
        std::ofstream(folder.path() + "/Catalogs/deutsch/Zel.catalog")
            << "270\tEinzelspieler\n271\tBeenden\n272\tSpielart w\xe4hlen\n";
        folder.makeProgramDirectory();
        test::GuiCore core;
        test::GuiDriver driver(core.process);
        std::string shown;
        driver.step([&] {
            shown = test::GuiDriver::dump();
            return shown.find("Beenden") != std::string::npos;
        }, "the text \"Beenden\"");
        driver.click("Spielart w\xe4hlen", "Beenden");
        const int code = runGuiProgram(core.process, {"LANGUAGE", "deutsch"}, false);
        std::ofstream(output.path() + "/dump") << shown;
        return code;
    });
    EXPECT_EQ(child.wait(), 0);
    std::ifstream in(output.path() + "/dump");
    std::ostringstream dump;
    dump << in.rdbuf();
    EXPECT_NE(dump.str().find("text=\"Einzelspieler\""), std::string::npos) << dump.str();
    EXPECT_NE(dump.str().find("text=\"Host Network Game\""), std::string::npos) << "ids it lacks stay English";
}
