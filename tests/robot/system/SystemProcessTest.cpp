/*
 * Exercises robot::SystemProcess, whose signals are bits that can be raised and whose wait() fires
 * the callbacks of the raised ones, while sleep() fires none. Recorded signals append their names
 * to m_fired, and the tests compare that list with the expected order. Signals are raised before
 * the wait that is to serve them. Ctrl-C is a real SIGINT, raised after a break signal has been
 * created.
 */
#include "foundation/system/SystemSignal.h"
#include "platform/Signals.h"
#include "platform/TimerPort.h"
#include "robot/system/SystemProcess.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <new>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using robot::SystemProcess;
using namespace std::chrono_literals;

class RobotProcessTest : public ::testing::Test {
protected:
    // Makes the signal append the name to m_fired when it fires and hands the same signal back, so
    // creating and recording fit in one expression. The callback keeps its own copy of the name,
    // because the argument may be gone by the time it runs.
    std::shared_ptr<SystemSignal> recorded(std::shared_ptr<SystemSignal> signal, const std::string& name)
    {
        signal->connect([this, name] { m_fired.push_back(name); });
        return signal;
    }
    std::shared_ptr<SystemSignal> signal(const std::string& name) { return recorded(m_process.createSignal(), name); }

    // Declared first, so it is constructed before the process and destroyed after it.
    Watchdog m_watchdog;
    SystemProcess m_process;
    std::vector<std::string> m_fired;
};

TEST_F(RobotProcessTest, BitsOfOneWaitFireInRegistrationOrder)
{
    const auto first = signal("first");
    const auto second = signal("second");
    const auto third = signal("third");
    // Raised in the opposite order to the registration, so the expected list can only come from
    // the registration order. The second signal is not raised and stays silent.
    third->raise();
    first->raise();
    m_process.wait();
    EXPECT_EQ(m_fired, (std::vector<std::string>{"first", "third"}));
}

TEST_F(RobotProcessTest, ANestedWaitServesWhatIsPendingOnce)
{
    // Created before "pending", so it fires first and its callback waits again while the other bit
    // is still unserved.
    const auto outer = m_process.createSignal();
    const auto pending = signal("pending");
    outer->connect([this] {
        m_fired.push_back("outer begins");
        m_process.wait(); // must not sleep: "pending" arrived with "outer"
        m_fired.push_back("outer ends");
    });
    pending->raise();
    outer->raise();
    m_process.wait();
    EXPECT_EQ(m_fired, (std::vector<std::string>{"outer begins", "pending", "outer ends"}));
}

TEST_F(RobotProcessTest, DoneLetsTheStepFinishThenEndsEveryWait)
{
    // Registered before "later", so setDone() has already run when the turn of "later" comes, and
    // "later" must fire all the same.
    const auto stopper = m_process.createSignal();
    stopper->connect([this] { m_process.setDone(); });
    const auto later = signal("later");
    later->raise();
    stopper->raise();
    m_process.wait();
    EXPECT_TRUE(m_process.isDone());
    EXPECT_EQ(m_fired, std::vector<std::string>{"later"});
    later->raise();
    m_process.wait(); // returns at once, firing nothing
    EXPECT_EQ(m_fired, std::vector<std::string>{"later"});
}

TEST_F(RobotProcessTest, ASignalLivesAsLongAsTheProcess)
{
    auto dropped = signal("dropped");
    const uint32_t mask = dropped->getMask();
    dropped.reset();
    // The test has given up its pointer, so the bit is raised through the saved mask; the callback
    // can run only if the process still holds the signal.
    platform::raiseSignals(mask);
    m_process.wait();
    EXPECT_EQ(m_fired, std::vector<std::string>{"dropped"});
}

TEST_F(RobotProcessTest, CtrlCFiresTheFirstBreakSignalOnly)
{
    const auto first = recorded(m_process.createBreakSignal(), "first break");
    const auto second = recorded(m_process.createBreakSignal(), "second break");
    std::raise(SIGINT);
    m_process.wait();
    EXPECT_EQ(m_fired, std::vector<std::string>{"first break"});
}

// Steps served from bits already raised skip the poll; a signal that raises itself every time
// must still not keep a Ctrl-C out for ever.
TEST_F(RobotProcessTest, CtrlCIsServedAmongSignalsThatRaiseThemselves)
{
    const auto breaks = recorded(m_process.createBreakSignal(), "break");
    const auto busy = m_process.createSignal();
    // Captures a plain pointer: a shared one kept inside the signal's own callback would form a
    // cycle and the signal would not be freed.
    busy->connect([self = busy.get()] { self->raise(); });
    busy->raise();
    m_process.wait();
    std::raise(SIGINT);
    // The limit turns a lost Ctrl-C into a failure instead of an endless loop. The busy signal
    // records nothing, so the list stays empty until the break fires.
    for (int step = 0; step < 1000 && m_fired.empty(); ++step)
        m_process.wait();
    EXPECT_EQ(m_fired, std::vector<std::string>{"break"});
}

TEST_F(RobotProcessTest, NoFreeBitRegistersNothing)
{
    const auto kept = signal("kept");
    std::vector<int> taken;
    // Takes bits until allocSignal() returns a negative number, which leaves none for the
    // createSignal() below.
    for (int bit = platform::allocSignal(); bit >= 0; bit = platform::allocSignal())
        taken.push_back(bit);
    EXPECT_THROW(m_process.createSignal(), std::bad_alloc);
    for (int bit : taken)
        platform::freeSignal(bit);
    kept->raise();
    m_process.wait();
    EXPECT_EQ(m_fired, std::vector<std::string>{"kept"});
}

TEST_F(RobotProcessTest, SleepRunsOutWithoutFiringAnything)
{
    const auto message = signal("message");
    message->raise();
    // True means the sleep ran its full length; the raised message neither cuts it short nor is
    // lost.
    EXPECT_TRUE(m_process.sleep(0));
    EXPECT_TRUE(m_fired.empty());
    m_process.wait(); // the message waited through the sleep
    EXPECT_EQ(m_fired, std::vector<std::string>{"message"});
}

// Measured on the clock the sleep runs on, by timers of the test's own sent just before it: the
// one due with the sleep has come back when the sleep ends, the one due a second later has not.
TEST_F(RobotProcessTest, ASleepLastsItsSeconds)
{
    const auto clock = signal("clock");
    platform::TimerPort timers(clock->getBit());
    timers.send(1, 1s);
    timers.send(2, 2s);
    EXPECT_TRUE(m_process.sleep(1));
    EXPECT_FALSE(timers.isRunning(1)) << "ended before its second";
    EXPECT_TRUE(timers.isRunning(2)) << "lasted a second more";
}

TEST_F(RobotProcessTest, PendingCtrlCCutsAnySleepShort)
{
    const auto breaks = recorded(m_process.createBreakSignal(), "break");
    // Zero would end at once anyway and 3600 would last an hour; with a Ctrl-C pending both must
    // return false.
    for (uint32_t seconds : {0u, 3600u}) {
        SCOPED_TRACE(seconds);
        std::raise(SIGINT);
        EXPECT_FALSE(m_process.sleep(seconds));
    }
    EXPECT_TRUE(m_process.sleep(0)); // the Ctrl-C was taken by the sleep
    // Gives the wait something to serve. A list without "break" shows that the Ctrl-C taken by the
    // sleep is not delivered a second time.
    const auto other = signal("other");
    other->raise();
    m_process.wait();
    EXPECT_EQ(m_fired, std::vector<std::string>{"other"});
}

TEST_F(RobotProcessTest, CtrlCDuringASleepEndsIt)
{
    const auto breaks = recorded(m_process.createBreakSignal(), "break");
    const pthread_t sleeper = pthread_self();
    // Aimed at the sleeping thread itself. It may arrive just before the sleep starts or while it
    // runs, and the result must be false either way.
    std::thread interrupter([sleeper] { ::pthread_kill(sleeper, SIGINT); });
    EXPECT_FALSE(m_process.sleep(3600));
    interrupter.join();
    const auto other = signal("other");
    other->raise();
    m_process.wait();
    EXPECT_EQ(m_fired, std::vector<std::string>{"other"});
}

} // namespace
