/*
 * Runs a small test child through SystemProcess and checks what comes back over a Pipe. A test
 * makes a pipe with the fixture's Reader as its listener, hands it to execute() as the child's
 * output, and then calls wait() repeatedly, which leads to pipeReady(). Reader collects the text
 * and the size of each round; a round of size 0 stands for the end of the data. Tests that start a
 * child go on waiting until none is left, so no child outlives its test.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/Pipe.h"
#include "foundation/system/PipeListener.h"
#include "foundation/system/SystemProcess.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Reads what arrives in rounds, as a robot player's output is read.
class Reader : public PipeListener {
public:
    void pipeReady(Pipe& pipe) override
    {
        // After the flip the limit is the number of bytes this read delivered. At the end of the
        // data it is 0, the mark waitForEnd() looks for.
        pipe.read(m_buffer);
        m_buffer.flip();
        rounds.push_back(m_buffer.getLimit());
        text.append(reinterpret_cast<const char*>(m_buffer.getData()), m_buffer.getLimit());
    }

    std::vector<uint32_t> rounds;
    std::string text;

private:
    ByteBuffer m_buffer{1024};
};

// True while a child of this process has ended and not been collected; collects nothing.
bool zombieLeft()
{
    // With WNOHANG waitid also returns 0 when no child has ended yet. si_pid then stays 0, which
    // tells the two cases apart.
    siginfo_t info = {};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

bool childrenLeft()
{
    siginfo_t info = {};
    // Succeeds while a child exists, running or ended, and fails with ECHILD once there is none.
    // WNOWAIT leaves the collecting to SystemProcess.
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

class PipeTest : public ::testing::Test {
protected:
    // Waits until the last reported read found the end of the data.
    void waitForEnd()
    {
        while (m_reader.rounds.empty() || m_reader.rounds.back() != 0)
            m_process.wait();
    }
    void waitUntilNoChildIsLeft()
    {
        while (childrenLeft())
            m_process.wait();
    }

    Watchdog m_watchdog;
    SystemProcess m_process{10ms};
    Reader m_reader;
};

} // namespace

TEST_F(PipeTest, AChildsOutputIsReadInRoundsAndThePipeClosesAtItsEnd)
{
    auto pipe = m_process.createPipe(&m_reader);
    ASSERT_TRUE(m_process.execute("zel-test-child", {"write", "3000"}, pipe));
    waitForEnd();

    ASSERT_EQ(m_reader.text.size(), 3000u) << "no byte lost or repeated";
    // The pattern does not line up with the 1024-byte rounds: byte 1024 must be 20, so a round
    // read twice would show 0 there.
    for (size_t i = 0; i < m_reader.text.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(m_reader.text[i]), i % 251) << i;
    // 3000 bytes through a 1024-byte buffer need at least three rounds (1024, 1024, 952), and the
    // empty round at the end makes four.
    EXPECT_GE(m_reader.rounds.size(), 4u);
    for (uint32_t round : m_reader.rounds)
        EXPECT_LE(round, 1024u);

    const size_t rounds = m_reader.rounds.size();
    waitUntilNoChildIsLeft();
    for (int i = 0; i < 3; ++i)
        m_process.wait();
    EXPECT_EQ(m_reader.rounds.size(), rounds) << "a closed pipe is never reported ready again";
    EXPECT_FALSE(zombieLeft());
}

TEST_F(PipeTest, ErrorOutputGoesIntoThePipeToo)
{
    auto pipe = m_process.createPipe(&m_reader);
    ASSERT_TRUE(m_process.execute("zel-test-child", {"stderr", "complaint"}, pipe));
    waitForEnd();
    EXPECT_EQ(m_reader.text, "complaint");
    waitUntilNoChildIsLeft();
}

TEST_F(PipeTest, AProgramThatCannotStartGivesFalse)
{
    auto pipe = m_process.createPipe(&m_reader);
    EXPECT_FALSE(m_process.execute("no-such-program", {}, pipe));
    EXPECT_FALSE(m_process.execute("no-such-program", {}));
    // The program exists this time, so only the state of the pipe can make the start fail.
    EXPECT_FALSE(m_process.execute("zel-test-child", {"args"}, pipe)) << "the failed start used up the writer";
    EXPECT_FALSE(m_process.execute("zel-test-child", {"args"}, nullptr));
    EXPECT_FALSE(childrenLeft());
}

TEST_F(PipeTest, AProgramStartedOnNilRunsAndIsCollected)
{
    EXPECT_TRUE(m_process.execute("zel-test-child", {"args", "quietly"}));
    waitUntilNoChildIsLeft();
    EXPECT_FALSE(zombieLeft());
}

TEST_F(PipeTest, APipeWithNothingWrittenIsNeverReady)
{
    auto pipe = m_process.createPipe(&m_reader);
    for (int i = 0; i < 3; ++i)
        m_process.wait();
    EXPECT_TRUE(m_reader.rounds.empty());
    EXPECT_FALSE(pipe->isReady());
}

TEST_F(PipeTest, PipesHaveDifferentNames)
{
    auto first = m_process.createPipe(&m_reader);
    auto second = m_process.createPipe(&m_reader);
    EXPECT_NE(first->getName(), second->getName());
}

TEST_F(PipeTest, APipeDestroyedWhileItsWriterRunsIsNoLongerPolled)
{
    auto pipe = m_process.createPipe(&m_reader);
    ASSERT_TRUE(m_process.execute("zel-test-child", {"sleep", "50", "late"}, pipe));
    pipe.reset();
    waitUntilNoChildIsLeft();
    // Not even the empty round for the end of the data may arrive.
    EXPECT_TRUE(m_reader.rounds.empty());
}
