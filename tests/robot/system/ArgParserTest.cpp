/*
 * Checks robot::ArgParser with the template SCRIPT/A: a text given to the constructor is parsed as
 * the command line, an empty text behaves like giving none, and a pending Ctrl-C makes the parse
 * fail. A failure shows in two places, the result 20 of parse() and the code left in
 * platform::ioErr().
 */
#include "platform/DosError.h"
#include "platform/Signals.h"
#include "robot/system/ArgParser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

namespace {

using robot::ArgParser;

TEST(RobotArgParserTest, TheTextIsTheCommandLine)
{
    struct Case {
        const char* what;
        const char* text;
        int32_t result;
        int32_t ioErr;
        const char* keyword;
        std::optional<std::string> script;
    };
    const Case cases[] = {
        {"a script", "allies.lua", 0, 0, "SCRIPT", "allies.lua"},
        {"by keyword", "script=axis.lua", 0, 0, "SCRIPT", "axis.lua"},
        {"quoted with blanks", "\"my games/axis.lua\"", 0, 0, "SCRIPT", "my games/axis.lua"},
        {"two scripts", "a.lua b.lua", 20, platform::ERROR_TOO_MANY_ARGS, "SCRIPT", std::nullopt},
        {"only blanks", " ", 20, platform::ERROR_REQUIRED_ARG_MISSING, "SCRIPT", std::nullopt},
        {"asked for a keyword it lacks", "a.lua", 0, 0, "LANGUAGE", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the code checked below comes from this case and not from a failing one
        // before it.
        platform::setIoErr(0);
        ArgParser parser("SCRIPT/A", c.text);
        EXPECT_EQ(parser.getString(c.keyword, "default"), "default"); // nothing before a parse
        EXPECT_EQ(parser.parse(), c.result);
        EXPECT_EQ(platform::ioErr(), c.ioErr);
        EXPECT_EQ(parser.getString(c.keyword, std::nullopt), c.script);
    }
}

TEST(RobotArgParserTest, AnEmptyTextReadsTheProgramsArguments)
{
    // The outcome depends on how the test program was started, so the two parsers are compared
    // with each other and not with fixed values.
    ArgParser fromText("SCRIPT/A", "");
    ArgParser fromProgram("SCRIPT/A");
    EXPECT_EQ(fromText.parse(), fromProgram.parse());
    EXPECT_EQ(fromText.getString("SCRIPT", "none"), fromProgram.getString("SCRIPT", "none"));
}

TEST(RobotArgParserTest, PendingCtrlCFailsTheParseAndIsTaken)
{
    // The handler has to be in place first, since the default action of SIGINT would end the test
    // program.
    platform::installBreakHandler();
    std::raise(SIGINT);
    ArgParser parser("SCRIPT/A", "axis.lua");
    EXPECT_EQ(parser.parse(), 20);
    EXPECT_EQ(platform::ioErr(), platform::ERROR_BREAK);
    EXPECT_EQ(platform::pendingSignals() & platform::CTRL_C_MASK, 0u);
}

} // namespace
