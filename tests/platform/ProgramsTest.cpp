/*
 * Starts a small child program through the platform layer, with its output on a pipe, and checks
 * what arrives and what becomes of the process. Each test that reads output starts its child or
 * children, closes the parent's own write end, reads the pipe to its end and then runs waits until
 * the process is gone. That order matters: with a write end still open in the parent the pipe
 * never ends, and the layer collects a child only while waits run.
 */
#include "platform/Dos.h"
#include "platform/Pipes.h"
#include "platform/Posix.h"
#include "platform/Programs.h"
#include "platform/Signals.h"
#include "platform/Wait.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

class ProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        ASSERT_GE(m_null, 0);
        ASSERT_TRUE(platform::openPipe(m_reader, m_writer));
    }
    void TearDown() override
    {
        // After a test has started its child m_writer is -1, so a descriptor number that was
        // reused in the meantime is not closed by mistake.
        for (int fd : {m_null, m_reader, m_writer})
            platform::closeQuietly(fd);
    }

    pid_t start(const std::vector<std::string>& arguments)
    {
        const pid_t pid = platform::startProgram("zel-test-child", arguments, m_null, m_writer, m_writer);
        // The pipe ends only when the last write end is closed, so our copy must go before
        // readToEnd(). As m_writer is then -1, this helper serves one child per test.
        platform::closeQuietly(m_writer);
        m_writer = -1;
        return pid;
    }

    // Everything the child wrote, read until the pipe reports its end.
    std::string readToEnd()
    {
        std::string text;
        char chunk[256];
        for (;;) {
            if (!platform::hasInput(m_reader)) {
                platform::DescriptorSet set;
                set.add(m_reader);
                uint32_t signals = 0;
                // The outcome is not looked at: after an arrival or a time-out the loop simply
                // asks hasInput() again.
                platform::waitSelect(set, 100ms, signals);
                continue;
            }
            const ssize_t got = platform::readSome(m_reader, chunk, sizeof chunk);
            if (got == 0)
                return text;
            if (got > 0)
                text.append(chunk, static_cast<size_t>(got));
        }
    }

    // Runs the wait until the layer has collected the child.
    static void waitUntilCollected(pid_t pid)
    {
        // Signal 0 sends nothing and only asks whether the process exists. An ended child that
        // nobody has collected still exists, so the loop goes on until it has been reaped.
        while (::kill(pid, 0) == 0) {
            platform::DescriptorSet none;
            uint32_t signals = 0;
            platform::waitSelect(none, 10ms, signals);
        }
        EXPECT_EQ(errno, ESRCH) << "no zombie is left";
    }

    Watchdog m_watchdog;
    int m_null = -1;
    int m_reader = -1;
    int m_writer = -1;
};

} // namespace

TEST_F(ProgramsTest, BareNamesLieBesideOurExecutable)
{
    EXPECT_EQ(platform::programPath("Zel-Lua"), platform::programDirectory() + "/Zel-Lua");
    EXPECT_EQ(platform::programPath("/bin/true"), "/bin/true");
    EXPECT_EQ(platform::programPath("PROGDIR:Zel-Server"), platform::programDirectory() + "/Zel-Server");
}

TEST_F(ProgramsTest, ARelativePathIsTakenFromTheCurrentDirectory)
{
    const TemporaryDirectory temporary;
    std::filesystem::create_directory(temporary.path() + "/programs");
    std::filesystem::create_symlink(platform::programDirectory() + "/zel-test-child",
                                    temporary.path() + "/programs/child");
    const int previous = platform::changeDirectory(temporary.path());
    ASSERT_NE(previous, -1);
    const pid_t pid = platform::startProgram("programs/child", {"args", "started"}, m_null, m_writer, m_writer);
    // Done before the assertions, so that a failed one does not leave later tests in the temporary
    // directory.
    platform::restoreDirectory(previous);
    platform::closeQuietly(m_writer);
    m_writer = -1;
    ASSERT_GT(pid, 0) << "not looked for in the working directory of the process";
    EXPECT_EQ(readToEnd(), "started\n");
    waitUntilCollected(pid);
}

TEST_F(ProgramsTest, ArgumentsArriveUnchangedWithoutAShell)
{
    const pid_t pid = start({"args", "Scripts/My Robot.lua", "$HOME", "a;b", "*"});
    ASSERT_GT(pid, 0);
    // A shell would have expanded $HOME and the star and cut the line at the semicolon. The space
    // shows that an argument is not split either.
    EXPECT_EQ(readToEnd(), "Scripts/My Robot.lua\n$HOME\na;b\n*\n");
    waitUntilCollected(pid);
}

TEST_F(ProgramsTest, StandardErrorGoesWhereItIsSent)
{
    const pid_t pid = start({"stderr", "to the pipe"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(readToEnd(), "to the pipe");
    waitUntilCollected(pid);
}

TEST_F(ProgramsTest, ChildrenThatEndTogetherAreAllCollected)
{
    // Their ends come while no wait runs, so one signal can stand for all of them.
    std::vector<pid_t> pids;
    // The helper start() would close the write end after the first child, so the three are started
    // directly and share it.
    for (const char* word : {"one", "two", "three"})
        pids.push_back(platform::startProgram("zel-test-child", {"args", word}, m_null, m_writer, m_writer));
    platform::closeQuietly(m_writer);
    m_writer = -1;
    // The text is dropped, as the order of the three lines is not fixed. What counts is the end,
    // which comes once all three children have closed their output.
    readToEnd();
    for (const pid_t pid : pids) {
        ASSERT_GT(pid, 0);
        waitUntilCollected(pid);
    }
}

TEST_F(ProgramsTest, AProgramThatCannotStartGivesNoProcess)
{
    const pid_t pid = platform::startProgram("no-such-program", {}, m_null, m_null, m_null);
    EXPECT_EQ(pid, -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(ProgramsTest, ChildrenOfOurOwnAreLeftToUs)
{
    const pid_t own = ::fork();
    ASSERT_GE(own, 0);
    if (own == 0)
        ::_exit(7);
    const pid_t started = start({"args"});
    ASSERT_GT(started, 0);
    waitUntilCollected(started);

    int status = 0;
    // If the layer had waited for any child at all, this one would be gone and waitpid would give
    // -1.
    ASSERT_EQ(::waitpid(own, &status, 0), own) << "the layer did not collect a child it did not start";
    EXPECT_EQ(WEXITSTATUS(status), 7);
}
