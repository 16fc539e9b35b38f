/*
 * Checks when and in which order SystemTimer objects call their listener. Timers are made by a
 * SystemProcess with a 10 ms time-out and expire only inside its wait(), so each test starts some
 * timers and then drives the loop itself. Recorder turns each expiry into a name in a list, and
 * the tests compare that list. To prove that something did not fire, they wait for a marker timer
 * with a longer delay or idle for a few more rounds.
 */
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "tests/Watchdog.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

class Recorder : public TimerListener {
public:
    void timerExpired(SystemTimer& timer) override
    {
        // at() throws for a timer that was not made by the fixture's timer(). The name is recorded
        // before onExpired runs, so a hook that destroys or restarts timers cannot disturb the
        // record.
        m_expired.push_back(names.at(&timer));
        if (onExpired)
            onExpired(timer);
    }

    std::map<const SystemTimer*, std::string> names;
    std::function<void(SystemTimer&)> onExpired;
    std::vector<std::string> m_expired;
};

class SystemTimerTest : public ::testing::Test {
protected:
    std::shared_ptr<SystemTimer> timer(const std::string& name, uint32_t seconds, uint32_t microseconds)
    {
        auto made = m_process.createTimer(&m_recorder, seconds, microseconds);
        // Assignment matters here: a new timer may get the address of a destroyed one, and its
        // name must then replace the old entry.
        m_recorder.names[made.get()] = name;
        return made;
    }

    // Waits until the named timer has expired (the watchdog ends a wait that never comes).
    void waitFor(const std::string& name)
    {
        while (std::find(expired().begin(), expired().end(), name) == expired().end())
            m_process.wait();
    }
    // A few wake-ups in which nothing should expire.
    void idle()
    {
        // Three waits of 10 ms give about 30 ms, longer than the delays of the timers whose second
        // expiry is ruled out this way.
        for (int i = 0; i < 3; ++i)
            m_process.wait();
    }
    const std::vector<std::string>& expired() const { return m_recorder.m_expired; }

    Watchdog m_watchdog;
    SystemProcess m_process{10ms};
    Recorder m_recorder;
};

using Expired = std::vector<std::string>;

} // namespace

TEST_F(SystemTimerTest, ATimerFiresOnceAfterItsDelay)
{
    auto t = timer("t", 0, 20000);
    t->start();
    t->start(); // while running: neither restarted nor doubled
    waitFor("t");
    idle();
    EXPECT_EQ(expired(), Expired{"t"});
}

TEST_F(SystemTimerTest, ATimerThatIsNotStartedNeverFires)
{
    auto t = timer("t", 0, 0);
    // The marker is due 30 ms after its start, by which time an unstarted timer with delay 0 would
    // long have shown up.
    auto marker = timer("marker", 0, 30000);
    marker->start();
    waitFor("marker");
    EXPECT_EQ(expired(), Expired{"marker"});
}

TEST_F(SystemTimerTest, ADelayOfZeroExpiresInTheWaitNotInStart)
{
    auto t = timer("t", 0, 0);
    t->start();
    EXPECT_EQ(expired(), Expired{});
    m_process.wait();
    EXPECT_EQ(expired(), Expired{"t"});
}

TEST_F(SystemTimerTest, TimersDueTogetherFireInOneWaitInDeadlineOrder)
{
    // Started first but due last, so order of starting alone cannot produce the expected list.
    auto late = timer("late", 0, 20000);
    auto first = timer("first", 0, 0);
    auto second = timer("second", 0, 0);
    late->start();
    first->start();
    second->start();
    m_process.wait();
    EXPECT_EQ(expired(), (Expired{"first", "second"}));
    waitFor("late");
    EXPECT_EQ(expired(), (Expired{"first", "second", "late"}));
}

TEST_F(SystemTimerTest, DestroyedTimersNeverFire)
{
    struct Case {
        const char* what;
        bool afterDelay; // destroyed by an earlier timer's listener once its own delay has passed
    };
    for (const Case c : {Case{"while running", false}, Case{"after its delay, before collection", true}}) {
        SCOPED_TRACE(c.what);
        m_recorder.m_expired.clear();
        auto killer = timer("killer", 0, 0);
        // With delay 0 it is due in the same wait as the killer, whose listener destroys it before
        // its turn. With 20 ms it is still running then, and the marker at 40 ms outlasts it.
        auto doomed = timer("doomed", 0, c.afterDelay ? 0 : 20000);
        auto other = timer("other", 0, 0);
        auto marker = timer("marker", 0, 40000);
        m_recorder.onExpired = [&](SystemTimer& expiring) {
            if (&expiring == killer.get())
                doomed.reset();
        };
        killer->start();
        doomed->start();
        other->start();
        marker->start();
        waitFor("marker");
        EXPECT_EQ(expired(), (Expired{"killer", "other", "marker"}));
        // The hook refers to variables of this pass, so it must go before they do.
        m_recorder.onExpired = nullptr;
    }
}

TEST_F(SystemTimerTest, ATimerStartedAgainInItsListenerRunsTheFullDelayAgain)
{
    auto t = timer("t", 0, 10000);
    int restarts = 0;
    m_recorder.onExpired = [&](SystemTimer& expiring) {
        // Only the first expiry restarts the timer, so exactly two entries are expected.
        if (restarts++ == 0)
            expiring.start();
    };
    t->start();
    // waitFor("t") would return at the first entry; the count is needed to reach the second.
    while (expired().size() < 2)
        m_process.wait();
    idle();
    EXPECT_EQ(expired(), (Expired{"t", "t"}));
}

TEST_F(SystemTimerTest, ATimerWithoutListenerExpiresSilently)
{
    auto silent = m_process.createTimer(nullptr, 0, 0);
    auto marker = timer("marker", 0, 10000);
    silent->start();
    marker->start();
    waitFor("marker");
    EXPECT_EQ(expired(), Expired{"marker"});
}
