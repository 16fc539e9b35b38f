/*
 * Checks two parsers that answer the same three questions, getString, getSwitch and getNumber,
 * from different sources. ShellArgParser matches a list of arguments against a template, while
 * WorkbenchArgParser reads KEY=value lines from a file. In both, parse comes first and the getters
 * then look up what it stored, giving back the caller's default where nothing usable was found.
 * Failure differs: the shell parser returns 20 and leaves the reason in ioErr, and the other
 * returns the error code itself.
 */
#include "foundation/args/ArgParser.h"
#include "platform/DosError.h"
#include "tests/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

const std::optional<std::string> NO_TEXT;

} // namespace

TEST(ShellArgParserTest, ParseResultsAndOptions)
{
    struct Case {
        const char* description;
        const char* templ;
        std::vector<std::string> arguments;
        int32_t result;
        int32_t ioErr;                   // after a failed parse
        const char* keyword;             // asked with getString and no default
        std::optional<std::string> text; // what getString gives
    };
    const Case cases[] = {
        {"client, no arguments", "LANGUAGE/K", {}, 0, 0, "LANGUAGE", NO_TEXT},
        {"client, a language", "LANGUAGE/K", {"LANGUAGE", "deutsch"}, 0, 0, "LANGUAGE", "deutsch"},
        {"client, a keyword it lacks", "LANGUAGE/K", {"SCREEN", "big"}, 20, platform::ERROR_TOO_MANY_ARGS,
         "LANGUAGE", NO_TEXT},
        {"client, asked for a keyword it lacks", "LANGUAGE/K", {"LANGUAGE", "deutsch"}, 0, 0, "SCREEN", NO_TEXT},
        {"robot, no script", "SCRIPT/A", {}, 20, platform::ERROR_REQUIRED_ARG_MISSING, "SCRIPT", NO_TEXT},
        {"robot, a script", "SCRIPT/A", {"axis.lua"}, 0, 0, "SCRIPT", "axis.lua"},
        {"robot, two scripts", "SCRIPT/A", {"axis.lua", "allies.lua"}, 20, platform::ERROR_TOO_MANY_ARGS,
         "SCRIPT", NO_TEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Cleared for each row, so that an error code left by an earlier row cannot satisfy the
        // check below.
        platform::setIoErr(0);
        ShellArgParser parser(c.templ, c.arguments);
        EXPECT_EQ(parser.parse(), c.result);
        if (c.result != 0) {
            EXPECT_EQ(platform::ioErr(), c.ioErr);
        }
        EXPECT_EQ(parser.getString(c.keyword, NO_TEXT), c.text);
        // After a failed parse the default comes back even for a keyword that had a value: with
        // two scripts, SCRIPT gives fallback and not axis.lua.
        EXPECT_EQ(parser.getString(c.keyword, "fallback"), c.text.value_or("fallback"));
    }
}

TEST(ShellArgParserTest, SwitchesAndNumbers)
{
    ShellArgParser parser("SERVER/S,VIEW/S,DEPTH/N/K,NAME/K", {"VIEW", "DEPTH", "8", "NAME", "x"});
    EXPECT_EQ(parser.getSwitch("VIEW", false), false) << "nothing before parse";
    ASSERT_EQ(parser.parse(), 0);
    struct Case {
        const char* keyword;
        bool switchOnFalse;
        bool switchOnTrue;
        int32_t number; // with the default -1
    };
    // A keyword that was given counts as on whatever the default, even one that carries a value,
    // such as DEPTH 8. SERVER, in the template but not given, and OTHER, in neither, both return
    // the default.
    const Case cases[] = {
        {"SERVER", false, true, -1}, {"VIEW", true, true, -1},  {"DEPTH", true, true, 8},
        {"NAME", true, true, -1},    {"OTHER", false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(parser.getSwitch(c.keyword, false), c.switchOnFalse);
        EXPECT_EQ(parser.getSwitch(c.keyword, true), c.switchOnTrue);
        EXPECT_EQ(parser.getNumber(c.keyword, -1), c.number);
    }
}

TEST(ShellArgParserTest, PendingBreakFailsTheParseOnce)
{
    bool breakPending = true;
    int checks = 0;
    // std::exchange hands out true once and leaves false behind, so the first parse sees a break
    // and the second does not.
    const auto check = [&] {
        ++checks;
        return std::exchange(breakPending, false);
    };
    ShellArgParser parser("LANGUAGE/K", {"LANGUAGE", "deutsch"}, check);
    platform::setIoErr(0);
    EXPECT_EQ(parser.parse(), 20);
    EXPECT_EQ(platform::ioErr(), platform::ERROR_BREAK);
    EXPECT_EQ(parser.parse(), 0) << "the break was consumed";
    // One check for each of the two parses.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(parser.getString("LANGUAGE", NO_TEXT), "deutsch");
}

class WorkbenchArgParserTest : public ::testing::Test {
protected:
    TemporaryDirectory m_directory;
};

TEST_F(WorkbenchArgParserTest, ToolTypesGiveOptions)
{
    const std::string path = m_directory.path() + "/Zel-GUI.tooltypes";
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before the parser opens it.
    std::ofstream(path) << "LANGUAGE=deutsch\n(DISABLED=YES)\nSOUND=NO\nmusic=yes\nSPEED=maybe\n"
                           "SHOUT=off|No\nDEPTH=8bit\nWIDTH=wide\nBARE\nHEIGHT= -12\r\n";
    WorkbenchArgParser parser(path);
    ASSERT_EQ(parser.parse(), 0);
    struct Case {
        const char* keyword;
        std::optional<std::string> text; // default: none
        bool switchOnTrue;
        bool switchOnFalse;
        int32_t number; // default: -1
    };
    // The two switch columns tell three outcomes apart: true/true is a recognised yes, false/false
    // a recognised no, and true/false means the default came back. Keywords match without regard
    // to case. DEPTH=8bit gives 8 from its leading digit, and HEIGHT keeps its leading space but
    // loses the carriage return.
    const Case cases[] = {
        {"LANGUAGE", "deutsch", true, false, -1},
        {"language", "deutsch", true, false, -1},
        {"DISABLED", NO_TEXT, true, false, -1},
        {"SOUND", "NO", false, false, -1},
        {"MUSIC", "yes", true, true, -1},
        {"SPEED", "maybe", true, false, -1},
        {"SHOUT", "off|No", false, false, -1},
        {"DEPTH", "8bit", true, false, 8},
        {"WIDTH", "wide", true, false, -1},
        {"BARE", "", true, false, -1},
        {"HEIGHT", " -12", true, false, -12},
        {"MISSING", NO_TEXT, true, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(parser.getString(c.keyword, NO_TEXT), c.text);
        EXPECT_EQ(parser.getSwitch(c.keyword, true), c.switchOnTrue);
        EXPECT_EQ(parser.getSwitch(c.keyword, false), c.switchOnFalse);
        EXPECT_EQ(parser.getNumber(c.keyword, -1), c.number);
    }
}

TEST_F(WorkbenchArgParserTest, MissingToolTypesGiveDefaults)
{
    // No such file exists in the fresh directory; the getters must still work after the failed
    // parse.
    WorkbenchArgParser parser(m_directory.path() + "/none");
    EXPECT_EQ(parser.parse(), platform::ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(parser.getString("LANGUAGE", "english"), "english");
    EXPECT_EQ(parser.getNumber("DEPTH", 7), 7);
    EXPECT_TRUE(parser.getSwitch("SOUND", true));
}
