#include "ServerEndsSupport.h"

#include "foundation/system/SystemSignal.h"
#include "foundation/system/bad_signal.h"
#include "platform/Signals.h"

#include <csignal>

using namespace test;

namespace {

class ServerWaitTest : public ServerEndsTest {
protected:
    std::shared_ptr<SystemSignal> signal(const std::string& name)
    {
        auto made = m_process.createSignal();
        made->connect([this, name] { m_listener.order.push_back(name); });
        return made;
    }
};

} // namespace

TEST_F(ServerWaitTest, OneStepServesTheNewConnectionThenTheReadySocketsThenTheSignals)
{
    const auto fired = signal("signal");
    listen();
    auto first = connectPeer();
    m_listener.order.clear();
    first->send(frameOf("<Zel/>"));
    Peer second(m_port);
    fired->raise();
    // What was prepared may take more than one step to arrive, so the loop counts entries instead
    // of steps.
    while (m_listener.order.size() < 3)
        m_process.wait();
    EXPECT_EQ(m_listener.order, (std::vector<std::string>{"accepted", "socket 0", "signal"}));
}

TEST_F(ServerWaitTest, SignalsThatComeWithASocketAreServedInTheOrderTheyWereMade)
{
    const auto a = signal("a");
    const auto b = signal("b");
    const auto c = signal("c");
    listen();
    auto peer = connectPeer();
    b->raise();
    m_process.wait(); // the last walk stopped after b
    m_listener.order.clear();
    // Raised in reverse on purpose. Serving by time of raising would give c before a, and so would
    // resuming the walk behind b; only a walk from the first signal made gives a, c.
    c->raise();
    a->raise();
    peer->send(frameOf("<Zel/>"));
    while (m_listener.order.size() < 3)
        m_process.wait();
    EXPECT_EQ(m_listener.order, (std::vector<std::string>{"socket 0", "a", "c"}));
}

TEST_F(ServerWaitTest, AStepWithNothingToServeEndsAtTheTimeOutWithoutAHandler)
{
    const auto idle = signal("idle");
    listen();
    auto peer = connectPeer();
    m_listener.order.clear();
    m_process.wait();
    EXPECT_TRUE(m_listener.order.empty());
}

TEST_F(ServerWaitTest, ASocketTakenOffTheWaitWhileReadySocketsAreServedNeverMakesTheWalkSpin)
{
    listen();
    auto first = connectPeer();
    auto second = connectPeer();
    // With two sockets, 1 - index is the other one, so whichever is served first drops its
    // neighbour, whose frame is already waiting.
    m_listener.onReady = [this](size_t index) { m_listener.sockets[1 - index].reset(); };
    first->send(frameOf("<a/>"));
    second->send(frameOf("<b/>"));
    while (m_listener.events[0].empty() && m_listener.events[1].empty())
        m_process.wait();
    // One further step gives the dropped socket's frame a chance to show up wrongly; the sum must
    // stay at 1.
    m_process.wait();
    EXPECT_EQ(m_listener.events[0].size() + m_listener.events[1].size(), 1u);
}

TEST_F(ServerWaitTest, CtrlCOnItsOwnSignalFiresThatSignal)
{
    const auto brk = m_process.createSignal(platform::CTRL_C_BIT);
    bool quit = false;
    brk->connect([&] { quit = true; });
    ::raise(SIGINT);
    while (!quit)
        m_process.wait();
    EXPECT_EQ(platform::pendingSignals() & platform::CTRL_C_MASK, 0u);
}

TEST_F(ServerWaitTest, CtrlCThatNoSignalWaitsForIsReportedAndClearedWithoutAHandler)
{
    const auto other = signal("other");
    testing::internal::CaptureStderr();
    ::raise(SIGINT);
    m_process.wait();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "WaitSelect: ctrl-c break\n");
    EXPECT_EQ(platform::pendingSignals() & platform::CTRL_C_MASK, 0u);
    EXPECT_TRUE(m_listener.order.empty());
}

TEST(SystemSignalTest, BitOfNamesTheOneBitOfAMask)
{
    struct Case {
        // A mask is valid with exactly one bit set: 0x1000 is 1 << 12 and gives 12, while 0 has no
        // bit and 0x3 has two, so both throw.
        uint32_t mask;
        int bit; // -1: bad_signal
    } const cases[] = {{0x1000, 12}, {0x1, 0}, {0x80000000u, 31}, {0, -1}, {0x3, -1}, {0x80000001u, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        if (c.bit < 0) {
            EXPECT_THROW(SystemSignal::bitOf(c.mask), bad_signal);
        } else {
            EXPECT_EQ(SystemSignal::bitOf(c.mask), static_cast<uint32_t>(c.bit));
        }
    }
}

TEST(SystemSignalTest, ASignalOnAGivenBitTakesItsMaskAndNeverFreesIt)
{
    EXPECT_EQ(SystemSignal(31).getMask(), 0x80000000u);
    EXPECT_THROW(SystemSignal(32), bad_signal);
    const int taken = platform::allocSignal();
    ASSERT_GE(taken, 0);
    { SystemSignal onTaken(static_cast<uint32_t>(taken)); }
    const int next = platform::allocSignal();
    // The destructor of onTaken must not have freed the bit, or the next allocation could hand it
    // out a second time.
    EXPECT_NE(next, taken) << "the bit is still its owner's";
    platform::freeSignal(next);
    platform::freeSignal(taken);
    int own;
    {
        SystemSignal allocated;
        own = allocated.getBit();
    }
    const int again = platform::allocSignal();
    EXPECT_EQ(again, own) << "a bit the signal took itself is free again";
    platform::freeSignal(again);
}
