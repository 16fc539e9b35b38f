// Zel-GUI as a user starts it: its arguments, and a start without a display.

#include "platform/Dos.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/support/GuiCore.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

TEST_F(ProgramTest, WithoutADisplayStandardErrorSaysWhy)
{
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("ZEL_DISPLAY");
    configuration.writePreferences(test::preferencesText(test::WINDOW_800_600, 800, 600));
    test::ProgramRun run(program(), {}, errorFile());
    EXPECT_EQ(run.wait(), 20);
    const std::string text = run.errors();
    EXPECT_EQ(text.rfind("Zel-GUI: no display: DISPLAY is not set\n", 0), 0u) << text;
    if (!kept.empty())
        ::setenv("DISPLAY", kept.c_str(), 1);
}
