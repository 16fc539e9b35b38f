#include "foundation/args/ArgParser.h"
#include "platform/DosError.h"
#include "platform/Signals.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

// Built with its defaults, the parser looks at the process's own break: a Ctrl-C that came
// while the arguments were read fails the parse once, as a break.
TEST(ShellArgParserBreakTest, ACtrlCWhileParsingFailsTheParseOnce)
{
    ShellArgParser parser("LANGUAGE/K", {"LANGUAGE", "deutsch"});
    platform::checkSignals(platform::CTRL_C_MASK);
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0) << "sets the break bit instead of ending the test";
    platform::setIoErr(0);
    EXPECT_EQ(parser.parse(), 20);
    EXPECT_EQ(platform::ioErr(), platform::ERROR_BREAK);
    EXPECT_EQ(platform::pendingSignals() & platform::CTRL_C_MASK, 0u) << "the break is consumed";
    EXPECT_EQ(parser.parse(), 0);
    EXPECT_EQ(parser.getString("LANGUAGE", std::nullopt), "deutsch");
}
