/*
 * Exercises the waits on a word of 32 signal bits that several sources can raise: the program
 * itself, another thread, an interrupt from the keyboard, bound descriptors and timers. A bit
 * stays pending until a wait that asks for it, or an explicit take, removes it. waitSignals()
 * returns the bits it took, while waitSelect() also watches descriptors, can time out and reports
 * bits through its last argument. The word is shared by the whole process, so the fixture clears
 * it around each test and bits are borrowed through small owner objects.
 */
#include "platform/Entropy.h"
#include "platform/Posix.h"
#include "platform/Signals.h"
#include "platform/TimerPort.h"
#include "platform/Wait.h"
#include "tests/Watchdog.h"

#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <string>
#include <thread>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A bit of the signal word for the test's own use, given back at the end.
class OwnBit {
public:
    OwnBit()
        : m_bit(platform::allocSignal())
    {
    }
    ~OwnBit() { platform::freeSignal(m_bit); }
    // A copy would give the same bit back twice, perhaps after someone else had been given it.
    OwnBit(const OwnBit&) = delete;
    OwnBit& operator=(const OwnBit&) = delete;

    int bit() const { return m_bit; }
    // Bit 16 gives 0x10000. The one is unsigned so that bit 31 can be reached without overflow.
    uint32_t mask() const { return uint32_t{1} << m_bit; }

private:
    int m_bit;
};

// Two connected sockets: what is written to the second can be read from the first. Both are closed
// at the end, so bindings to them must be undone before.
class SocketPair {
public:
    SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds); }
    ~SocketPair()
    {
        platform::closeQuietly(m_fds[0]);
        platform::closeQuietly(m_fds[1]);
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;

    int reader() const { return m_fds[0]; }
    int writer() const { return m_fds[1]; }
    // A failed assertion leaves only this helper; the calling test goes on.
    void send(const char* text) const { ASSERT_GT(::write(m_fds[1], text, std::strlen(text)), 0); }
    void closeWriter()
    {
        platform::closeQuietly(m_fds[1]);
        // Keeps the destructor from closing a number that may have been given to another
        // descriptor by then.
        m_fds[1] = -1;
    }

private:
    int m_fds[2] = {-1, -1};
};

class WaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the handler the SIGINT that some tests send to their own process would end it.
        // With it, the break becomes a bit of the signal word.
        platform::installBreakHandler();
        // The first argument holds the new values and the second the bits to change, so this
        // clears the whole word.
        platform::setSignals(0, ~uint32_t{0});
    }
    // Some tests end with a break still pending, which would fail the first socket wait of the
    // next one.
    void TearDown() override { platform::setSignals(0, ~uint32_t{0}); }

    Watchdog m_watchdog;
};

} // namespace

TEST_F(WaitTest, AllocatedBitsAreSixteenToThirtyOneAndComeBack)
{
    std::vector<int> bits;
    for (int bit; (bit = platform::allocSignal()) != -1;)
        bits.push_back(bit);
    // Holds only if no other bit is on loan, so a test that kept one would show here.
    ASSERT_EQ(bits.size(), 16u);
    EXPECT_EQ(bits.front(), 16);
    EXPECT_EQ(bits.back(), 31);
    // With all the others taken, 20 is the only bit left to hand out. The list still holds it, so
    // the loop below frees it once.
    platform::freeSignal(20);
    EXPECT_EQ(platform::allocSignal(), 20) << "a freed bit is handed out again";
    for (int bit : bits)
        platform::freeSignal(bit);
}

TEST_F(WaitTest, RaisedBeforeTheWaitIsTakenAtOnceAndOnlyOnce)
{
    OwnBit a, b;
    platform::raiseSignals(a.mask());
    platform::raiseSignals(a.mask());
    platform::raiseSignals(b.mask());
    EXPECT_EQ(platform::waitSignals(a.mask()), a.mask());
    EXPECT_EQ(platform::pendingSignals() & a.mask(), 0u);
    EXPECT_EQ(platform::pendingSignals() & b.mask(), b.mask()) << "a bit outside the mask stays pending";

    platform::DescriptorSet none;
    // Goes in as the bits to wait for and comes out as the bits that arrived. Had the second raise
    // of a been counted, a would appear here again.
    uint32_t signals = a.mask() | b.mask();
    // The result counts ready descriptors, so it is 0 although a signal ended the wait.
    EXPECT_EQ(platform::waitSelect(none, 10s, signals), 0);
    EXPECT_EQ(signals, b.mask());
}

TEST_F(WaitTest, TimeOutWithNothingArrived)
{
    OwnBit a;
    platform::DescriptorSet none;
    uint32_t signals = a.mask();
    // A time-out returns 0 just as an arriving signal does; only the empty signal word tells them
    // apart.
    EXPECT_EQ(platform::waitSelect(none, 20ms, signals), 0);
    EXPECT_EQ(signals, 0u);
    EXPECT_EQ(platform::waitSignals(0), 0u) << "an empty mask cannot be waited for";
}

TEST_F(WaitTest, RaisedFromAnotherThreadWakesTheWait)
{
    OwnBit a;
    std::thread raiser([&] {
        // Gives the main thread time to be inside the wait. If the raise comes first all the same,
        // the bit is pending and the result does not change.
        std::this_thread::sleep_for(20ms);
        platform::raiseSignals(a.mask());
    });
    EXPECT_EQ(platform::waitSignals(a.mask()), a.mask());
    raiser.join();
}

TEST_F(WaitTest, BreakFailsTheSocketWaitAndKeepsTheOtherBits)
{
    OwnBit a;
    platform::raiseSignals(a.mask());
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);

    platform::DescriptorSet none;
    uint32_t signals = a.mask();
    // A break that the mask does not hold fails the call, even though a bit it asks for is already
    // pending.
    EXPECT_EQ(platform::waitSelect(none, 10s, signals), -1);
    EXPECT_EQ(errno, EINTR);
    EXPECT_EQ(platform::pendingSignals() & (a.mask() | platform::CTRL_C_MASK), a.mask() | platform::CTRL_C_MASK)
        << "neither the break nor the other bit is taken";

    // The failed wait left the break in place, so the next one would fail as well until it is
    // cleared.
    platform::setSignals(0, platform::CTRL_C_MASK);
    signals = a.mask();
    EXPECT_EQ(platform::waitSelect(none, 10s, signals), 0);
    EXPECT_EQ(signals, a.mask()) << "the next wait serves the bit that arrived with the break";
}

TEST_F(WaitTest, BreakIsAnOrdinaryBitWhenTheMaskHoldsIt)
{
    OwnBit a;
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    EXPECT_EQ(platform::waitSignals(platform::CTRL_C_MASK | a.mask()), platform::CTRL_C_MASK);

    // The wait above took the first break, so a second one is needed here.
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    platform::DescriptorSet none;
    uint32_t signals = platform::CTRL_C_MASK;
    EXPECT_EQ(platform::waitSelect(none, 10s, signals), 0);
    EXPECT_EQ(signals, platform::CTRL_C_MASK);
}

TEST_F(WaitTest, SignalWaitIgnoresABreakOutsideItsMask)
{
    OwnBit a;
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    std::thread raiser([&] {
        std::this_thread::sleep_for(20ms);
        platform::raiseSignals(a.mask());
    });
    // Unlike waitSelect(), this wait sleeps on through a break it was not asked for and leaves it
    // pending.
    EXPECT_EQ(platform::waitSignals(a.mask()), a.mask());
    raiser.join();
    EXPECT_EQ(platform::pendingSignals() & platform::CTRL_C_MASK, platform::CTRL_C_MASK);
}

TEST_F(WaitTest, ReadableSocketsAreReportedAndClosedOnesCountAsReadable)
{
    SocketPair quiet, talking, closing;
    talking.send("x");
    closing.closeWriter();
    platform::DescriptorSet set;
    for (int fd : {quiet.reader(), talking.reader(), closing.reader()})
        set.add(fd);
    uint32_t signals = 0;
    // Counts talking and closing. A closed other side makes a socket readable, since a read would
    // return at once with the end. The set is rewritten to hold just the ready ones.
    EXPECT_EQ(platform::waitSelect(set, 10s, signals), 2);
    EXPECT_FALSE(set.contains(quiet.reader()));
    EXPECT_TRUE(set.contains(talking.reader()));
    EXPECT_TRUE(set.contains(closing.reader()));
}

TEST_F(WaitTest, BoundDescriptorRaisesItsBitOnlyForAWaitThatIncludesIt)
{
    OwnBit bound, other;
    SocketPair pair;
    platform::bindDescriptor(pair.reader(), bound.bit());
    pair.send("x");

    platform::raiseSignals(other.mask());
    EXPECT_EQ(platform::waitSignals(other.mask()), other.mask());
    EXPECT_EQ(platform::pendingSignals() & bound.mask(), 0u) << "not looked at by a wait for other bits";

    EXPECT_EQ(platform::waitSignals(bound.mask() | other.mask()), bound.mask());
    // Nothing has read the byte, so the descriptor is still readable and each wait that includes
    // the bit raises it afresh.
    EXPECT_EQ(platform::waitSignals(bound.mask()), bound.mask()) << "still readable: raised again";

    platform::unbindDescriptor(pair.reader());
    platform::DescriptorSet none;
    uint32_t signals = bound.mask();
    EXPECT_EQ(platform::waitSelect(none, 20ms, signals), 0);
    EXPECT_EQ(signals, 0u) << "an unbound descriptor raises nothing";
}

// The look a present takes before it goes: what a wait would read at once, taking nothing. A
// descriptor counts only for its own bit or in the read set, a writable one not at all.
TEST_F(WaitTest, ArrivalsAreWhatAWaitWouldReadAtOnceAndTheLookTakesNothing)
{
    OwnBit bound, other;
    SocketPair bell, socket, output;
    platform::bindDescriptor(bell.reader(), bound.bit());
    platform::watchWritable(output.writer(), bound.bit());
    platform::DescriptorSet set;
    set.add(socket.reader());
    const uint32_t both = bound.mask() | other.mask();
    // The empty output socket can take data, which would end a real wait for this bit, but it
    // brings nothing to read.
    EXPECT_FALSE(platform::hasArrivals(both, set)) << "only writable";

    platform::raiseSignals(other.mask());
    EXPECT_TRUE(platform::hasArrivals(both, set));
    EXPECT_FALSE(platform::hasArrivals(bound.mask(), set)) << "another bit";
    // Also clears the bit, so that the later look with the same mask can find nothing.
    EXPECT_EQ(platform::takeSignals(other.mask()), other.mask()) << "still pending";

    bell.send("x");
    EXPECT_TRUE(platform::hasArrivals(bound.mask(), set));
    EXPECT_FALSE(platform::hasArrivals(other.mask(), set)) << "bound to another bit";
    EXPECT_EQ(platform::pendingSignals() & bound.mask(), 0u) << "nothing raised";
    platform::unbindDescriptor(bell.reader());
    platform::unwatchWritable(output.writer());

    socket.send("x");
    // With an empty mask only the read set can count.
    EXPECT_TRUE(platform::hasArrivals(0, set));
    EXPECT_FALSE(platform::hasArrivals(0, platform::DescriptorSet()));
}

// A full socket raises nothing; once the other side reads, it raises the watch's bit.
TEST_F(WaitTest, AWriteWatchRaisesItsBitOnlyWhileTheDescriptorCanTakeMore)
{
    OwnBit watched;
    SocketPair pair;
    ::fcntl(pair.writer(), F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'w');
    // Fills the socket until it takes no more. The writer was made non-blocking, or the last send
    // would hang.
    while (platform::sendBytes(pair.writer(), block.data(), block.size()) > 0) {
    }
    platform::watchWritable(pair.writer(), watched.bit());
    platform::DescriptorSet none;
    uint32_t signals = watched.mask();
    EXPECT_EQ(platform::waitSelect(none, 20ms, signals), 0);
    EXPECT_EQ(signals, 0u) << "full: nothing raised";

    char bytes[65536];
    // Drained completely, because a socket may not count as writable after only a little room has
    // come free. The reader itself still blocks, so each call asks not to.
    while (platform::receiveBytes(pair.reader(), bytes, sizeof bytes, MSG_DONTWAIT) > 0) {
    }
    EXPECT_EQ(platform::waitSignals(watched.mask()), watched.mask());

    platform::unwatchWritable(pair.writer());
    signals = watched.mask();
    EXPECT_EQ(platform::waitSelect(none, 20ms, signals), 0);
    EXPECT_EQ(signals, 0u) << "no longer watched";
}

TEST_F(WaitTest, TimerRequestsComeBackInDeadlineOrder)
{
    OwnBit a;
    platform::TimerPort port(a.bit());
    // The longest delay is sent first, so replies in the order of sending would fail. Requests 2
    // and 3 have the same delay and come back in the order they were sent.
    port.send(1, 30ms);
    port.send(2, 0ms);
    port.send(3, 0ms);
    EXPECT_TRUE(port.isRunning(1));
    EXPECT_FALSE(port.getReply()) << "nothing comes back before the wait has looked";

    EXPECT_EQ(platform::waitSignals(a.mask()), a.mask());
    // One bit stands for both replies, so a reader must go on until getReply() has nothing more.
    EXPECT_EQ(port.getReply(), 2u);
    EXPECT_EQ(port.getReply(), 3u);
    EXPECT_FALSE(port.getReply());
    EXPECT_FALSE(port.isRunning(2));

    // Request 1 needs a wait of its own: its 30 ms were not over at the first, and its end raises
    // the bit again.
    EXPECT_EQ(platform::waitSignals(a.mask()), a.mask());
    EXPECT_EQ(port.getReply(), 1u);
}

TEST_F(WaitTest, AbortedRequestsNeverComeBack)
{
    OwnBit a;
    platform::TimerPort port(a.bit());
    port.send(1, 0ms);
    port.send(2, 0ms);
    port.send(3, 20ms);
    // Taken back while still running. Request 1 below is aborted in the other state, after its
    // time is up.
    port.abort(3);
    EXPECT_FALSE(port.isRunning(3));
    EXPECT_EQ(platform::waitSignals(a.mask()), a.mask());
    port.abort(1); // came back, not yet taken
    EXPECT_EQ(port.getReply(), 2u);
    EXPECT_FALSE(port.getReply());

    platform::DescriptorSet none;
    uint32_t signals = a.mask();
    // The 50 ms outlast the 20 ms of request 3, so it would have come back by now.
    EXPECT_EQ(platform::waitSelect(none, 50ms, signals), 0);
    EXPECT_EQ(signals, 0u) << "the aborted request did not come back later";
}

TEST_F(WaitTest, EntropyFillsTheWord)
{
    // Both start at 0, so a call that reports success without filling its word leaves the two
    // equal and fails the test.
    uint32_t first = 0, second = 0;
    ASSERT_TRUE(platform::readEntropy(first));
    ASSERT_TRUE(platform::readEntropy(second));
    EXPECT_NE(first, second) << "two draws of 32 random bits differ (one chance in 2^32 to fail)";
}
