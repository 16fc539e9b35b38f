/*
 * These tests run a real sender program as a child process against a host that lives in the test's
 * own process, then check the exit code, the text on standard error and the two echo switches of
 * ProtocolLog. The host can answer only while the process waits, so send alternates between
 * polling the child and waiting. The switches are static state shared by all tests, which is why
 * the fixture turns them off again. The last tests need no host: they echo a buffer into a string
 * stream and compare the line.
 */
#include "ServerEndsSupport.h"

#include "server/core/ARexxHost.h"
#include "server/core/ProtocolLog.h"
#include "server/core/duplicate_arexx_host.h"
#include "tests/support/ChildProcess.h"

#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

using namespace test;

namespace {

const std::string HOST = "DIZOVEROR";

struct Outcome {
    int code;
    std::string errors;
};

class ARexxHostTest : public ServerEndsTest {
protected:
    ~ARexxHostTest() override
    {
        ProtocolLog::setServerLogging(false);
        ProtocolLog::setViewLogging(false);
    }

    // Runs the sender with the arguments while the server's wait runs: its exit code and what it
    // wrote on standard error.
    Outcome send(const std::vector<std::string>& arguments)
    {
        // Both pipe ends close at exec, but the copy that dup2 makes on standard error does not
        // inherit that flag, so the sender can still write there.
        int errors[2];
        EXPECT_EQ(::pipe2(errors, O_CLOEXEC), 0);
        ChildProcess sender([&] {
            ::dup2(errors[1], STDERR_FILENO);
            // By convention the first argument is the program itself; execv also needs the null
            // pointer at the end to find the end of the list.
            std::vector<char*> argv{const_cast<char*>(ZEL_REXX)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(ZEL_REXX, argv.data());
            // Reached only when execv fails, since it does not return on success; 98 differs from
            // the codes the tests expect (0, 10, 20 and 30).
            return 98;
        });
        ::close(errors[1]);
        int code;
        // A negative poll means the sender still runs. Blocking on the child here would leave the
        // host without its turn to answer, and both sides would wait for each other.
        while ((code = sender.poll()) < 0)
            m_process.wait();
        std::string text;
        char chunk[256];
        // The parent has closed its write end, so read returns 0 once the sender is gone and the
        // pipe is drained. The text is collected only after the exit, so it has to fit in the
        // pipe's buffer.
        for (ssize_t got; (got = ::read(errors[0], chunk, sizeof chunk)) > 0;)
            text.append(chunk, static_cast<size_t>(got));
        ::close(errors[0]);
        return {code, text};
    }

    ARexxHost m_host{m_process, HOST};
};

struct Command {
    const char* name;
    std::string text;
    bool serverBefore, viewBefore;
    int code;
    bool serverAfter, viewAfter;
};

// Only the named switches change: STOPLOG VIEW from on/on gives on/off. A word that the template
// has no place for gives 10, an unknown or empty command gives 30, and both leave the switches as
// they were.
const Command COMMANDS[] = {
    {"StartLogWithoutSwitches", "STARTLOG", false, false, 0, false, false},
    {"StartLogServer", "STARTLOG SERVER", false, false, 0, true, false},
    {"StartLogBoth", "STARTLOG SERVER VIEW", false, false, 0, true, true},
    {"StartLogInAnyCase", "startlog view", false, false, 0, false, true},
    {"StopLogWithoutSwitches", "STOPLOG", true, true, 0, true, true},
    {"StopLogView", "STOPLOG VIEW", true, true, 0, true, false},
    {"StopLogBoth", "STOPLOG SERVER VIEW", true, true, 0, false, false},
    {"ArgumentsOutsideTheTemplate", "STARTLOG SERVER LOUDLY", false, false, 10, false, false},
    {"UnknownCommand", "QUIT", true, false, 30, true, false},
    {"NoCommand", "", false, true, 30, false, true},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Command.
void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

class ARexxCommandTest : public ARexxHostTest, public ::testing::WithParamInterface<Command> {};

} // namespace

TEST_P(ARexxCommandTest, SwitchesTheEchoThroughTheSender)
{
    const Command& command = GetParam();
    ProtocolLog::setServerLogging(command.serverBefore);
    ProtocolLog::setViewLogging(command.viewBefore);
    // The whole command travels as one argument, spaces included. An empty text is still an
    // argument, unlike the call with HOST alone further down, which gets the usage line and 20.
    const Outcome outcome = send({HOST, command.text});
    EXPECT_EQ(outcome.code, command.code);
    EXPECT_EQ(outcome.errors.empty(), command.code == 0) << outcome.errors;
    EXPECT_EQ(ProtocolLog::isServerLogging(), command.serverAfter);
    EXPECT_EQ(ProtocolLog::isViewLogging(), command.viewAfter);
}

INSTANTIATE_TEST_SUITE_P(Commands, ARexxCommandTest, ::testing::ValuesIn(COMMANDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ARexxHostTest, TheSenderWithoutAPortOrWithoutACommandSaysWhyAndFails)
{
    const Outcome noPort = send({"NOPORT", "STARTLOG SERVER"});
    EXPECT_EQ(noPort.code, 20);
    EXPECT_EQ(noPort.errors, "zel-rexx: no port named NOPORT\n");
    const Outcome noCommand = send({HOST});
    EXPECT_EQ(noCommand.code, 20);
    EXPECT_EQ(noCommand.errors, "Usage: zel-rexx PORT 'COMMAND'\n");
    EXPECT_FALSE(ProtocolLog::isServerLogging());
}

TEST_F(ARexxHostTest, ASecondHostOfTheNameIsRefusedWithTheName)
{
    try {
        ARexxHost second(m_process, HOST);
        // Reached only when the constructor did not throw, so a missing exception fails the test
        // too.
        ADD_FAILURE() << "a second host was made";
    } catch (const duplicate_arexx_host& failure) {
        EXPECT_EQ(failure.getName(), HOST);
    }
    EXPECT_EQ(send({HOST, "STARTLOG SERVER"}).code, 0) << "the first host goes on";
}

TEST_F(ARexxHostTest, TheCommandTableHoldsBothCommandsAndAnAllZeroEnd)
{
    const auto& commands = m_host.getCommands();
    // Asserted rather than expected, because the lines below index up to 2 and must not run on a
    // shorter table.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_STREQ(commands[0].name, "STARTLOG");
    EXPECT_EQ(commands[0].id, 1);
    EXPECT_STREQ(commands[0].argumentTemplate, "SERVER/S,VIEW/S");
    EXPECT_STREQ(commands[1].name, "STOPLOG");
    EXPECT_EQ(commands[1].id, 2);
    EXPECT_STREQ(commands[1].argumentTemplate, "SERVER/S,VIEW/S");
    const platform::ARexxCmd& end = commands[2];
    EXPECT_TRUE(!end.name && end.id == 0 && !end.function && !end.argumentTemplate && end.flags == 0
                && !end.arguments && end.result1 == 0 && end.result2 == 0 && !end.resultString);
}

TEST(ProtocolLogTest, AnEchoIsTheDocumentUpToItsLimitAndALineFeed)
{
    // The buffer holds 8 bytes and the document 6, so after flip the limit is 6; the two unused
    // bytes must not show up in the echo.
    ByteBuffer document(8);
    document.put(std::string("<Zel/>"));
    document.flip();
    std::ostringstream out;
    ProtocolLog::echo(document, out);
    EXPECT_EQ(out.str(), "<Zel/>\n");
}

// A peer's line breaks and terminal codes never reach the terminal as they are.
TEST(ProtocolLogTest, ControlCharactersAreEchoedAsEscapes)
{
    // Bytes below 0x20 and 0x7f turn into a backslash, an x and two hex digits, so a line feed
    // becomes \x0a, while 0xe9 passes unchanged. The explicit length 8 keeps the NUL inside its
    // string, and "\x01" is split from "first" because the f would otherwise be read as another
    // hex digit.
    const struct {
        std::string bytes;
        std::string line;
    } cases[] = {
        {"a\x1b[2Jb", "a\\x1b[2Jb"},
        {"one\ntwo\r", "one\\x0atwo\\x0d"},
        {std::string("nul\0tab\t", 8), "nul\\x00tab\\x09"},
        {"del\x7f", "del\\x7f"},
        {"\x01" "first", "\\x01first"},
        {"<Zel>\xe9t\xe9</Zel>", "<Zel>\xe9t\xe9</Zel>"},
    };
    for (const auto& each : cases) {
        ByteBuffer document(static_cast<uint32_t>(each.bytes.size()));
        document.put(each.bytes);
        document.flip();
        std::ostringstream out;
        ProtocolLog::echo(document, out);
        EXPECT_EQ(out.str(), each.line + "\n");
    }
}
