/*
 * Checks how SystemProcess::wait() collects and serves events. Signals and sockets are registered
 * with a process, made ready by raise() or makeReadable(), and then served by calling wait();
 * their callbacks append names to m_served, whose order is the result. Ready sockets come first,
 * then signals, and a callback may set done, destroy other objects or call wait() again. Most of
 * these processes get a time-out of 60 s, so a wait that overlooks a ready event runs into the
 * watchdog. The last tests cover the process's current directory and its network check.
 */
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemFile.h"
#include "foundation/system/SystemSignal.h"
#include "platform/Dos.h"
#include "platform/Posix.h"
#include "platform/Signals.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A socket over one end of a socket pair; readable once the test sends to the other end.
class TestSocket : public WaitableSocket {
public:
    // The pair is owned here: the loop watches m_fds[0], and the test writes to m_fds[1]. Both
    // ends stay open until the destructor.
    explicit TestSocket(std::function<void()> onReady)
        : m_onReady(std::move(onReady))
    {
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds);
    }
    ~TestSocket() override
    {
        platform::closeQuietly(m_fds[0]);
        platform::closeQuietly(m_fds[1]);
    }

    bool isOpen() const override { return m_open; }
    int getDescriptor() const override { return m_fds[0]; }
    // The byte is not read, so the descriptor stays readable after it has been served.
    void notify() override { m_onReady(); }

    void makeReadable() const { ASSERT_EQ(::write(m_fds[1], "x", 1), 1); }
    // Only the flag changes. The descriptor stays valid and readable, so the loop can learn of the
    // closing only from isOpen().
    void close() { m_open = false; }

private:
    std::function<void()> m_onReady;
    int m_fds[2] = {-1, -1};
    bool m_open = true;
};

class WaitLoopTest : public ::testing::Test {
protected:
    // A time-out far beyond the watchdog: a wait that sleeps when it should not fails the test.
    static constexpr auto NEVER = std::chrono::milliseconds(60s);

    std::shared_ptr<SystemSignal> signal(SystemProcess& process, const std::string& name)
    {
        auto made = process.createSignal();
        // The name is captured by value because the callback outlives this call.
        made->connect([this, name] { m_served.push_back(name); });
        return made;
    }

    std::shared_ptr<TestSocket> socket(SystemProcess& process, const std::string& name)
    {
        auto made = process.listSocket(new TestSocket([this, name] { m_served.push_back(name); }));
        // listSocket() only turns the raw pointer into a shared one; the loop watches the socket
        // from this call on.
        process.addSocket(*made);
        return made;
    }

    Watchdog m_watchdog;
    std::vector<std::string> m_served;
};

using Served = std::vector<std::string>;

} // namespace

TEST_F(WaitLoopTest, WithNothingRegisteredTheWaitTimesOut)
{
    SystemProcess process(20ms);
    process.wait();
    EXPECT_FALSE(process.isDone());
}

TEST_F(WaitLoopTest, SignalsRaisedBeforeTheWaitAreServedWithoutSleepingOnceEach)
{
    SystemProcess process(NEVER);
    auto a = signal(process, "a");
    auto b = signal(process, "b");
    auto quiet = signal(process, "quiet");
    b->raise();
    a->raise();
    a->raise();
    process.wait();
    // b was raised first, yet a comes first, and the two raises of a have merged into one.
    EXPECT_EQ(m_served, (Served{"a", "b"})) << "both in one wake-up, in creation order, each once";
}

TEST_F(WaitLoopTest, ARaiseInsideItsOwnCallbackIsServedByTheNextWait)
{
    SystemProcess process(NEVER);
    auto a = process.createSignal();
    int calls = 0;
    a->connect([&] {
        // Only the first call raises again. The second wait has to find that raise pending, or it
        // would sleep for the full time-out.
        if (++calls == 1)
            a->raise();
    });
    a->raise();
    process.wait();
    EXPECT_EQ(calls, 1) << "not called recursively";
    process.wait();
    EXPECT_EQ(calls, 2);
}

TEST_F(WaitLoopTest, AHandlerThatSetsDoneStopsTheDispatch)
{
    SystemProcess process(NEVER);
    auto a = process.createSignal();
    auto b = signal(process, "b");
    auto s = socket(process, "socket");
    a->connect([&] { process.setDone(); });
    s->makeReadable();
    a->raise();
    b->raise();
    process.wait();
    // The socket is served before the signals, then a sets done and b is left out although it was
    // collected in the same wake-up.
    EXPECT_EQ(m_served, (Served{"socket"}));
    EXPECT_TRUE(process.isDone());
    // b is still unserved and the socket still readable, so an empty result here comes from the
    // done flag alone.
    process.wait();
    EXPECT_EQ(m_served, (Served{"socket"})) << "a done process serves nothing";
}

TEST_F(WaitLoopTest, ASocketHandlerThatSetsDoneLeavesTheRestUnserved)
{
    SystemProcess process(NEVER);
    auto first = process.listSocket(new TestSocket([&] { process.setDone(); }));
    process.addSocket(*first);
    auto second = socket(process, "second");
    auto a = signal(process, "a");
    first->makeReadable();
    second->makeReadable();
    a->raise();
    process.wait();
    // The first socket's handler sets done, which cuts off both the next ready socket and the
    // whole signal phase.
    EXPECT_EQ(m_served, Served{});
}

TEST_F(WaitLoopTest, ASignalDestroyedInItsOwnCallbackLeavesTheWait)
{
    SystemProcess process(NEVER);
    auto doomed = process.createSignal();
    auto after = signal(process, "after");
    // Read now, since the signal no longer exists when the mask is compared with that of its
    // successor.
    const uint32_t doomedMask = doomed->getMask();
    bool called = false;
    doomed->connect([&] {
        called = true;
        doomed.reset(); // the last pointer: destroyed once the callback has returned
    });
    doomed->raise();
    after->raise();
    process.wait();
    EXPECT_TRUE(called);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(m_served, Served{"after"}) << "the walk goes on past the destroyed signal";

    auto reused = signal(process, "reused");
    EXPECT_EQ(reused->getMask(), doomedMask) << "the freed bit is handed out again";
    reused->raise();
    process.wait();
    EXPECT_EQ(m_served, (Served{"after", "reused"}));
}

TEST_F(WaitLoopTest, ASignalDroppedWhileFiredIsNeverServed)
{
    SystemProcess process(NEVER);
    auto first = process.createSignal();
    auto dropped = signal(process, "dropped");
    auto last = signal(process, "last");
    // All three bits were collected by the same wait, so the loop has to notice that a signal it
    // was about to serve is gone.
    first->connect([&] { dropped.reset(); });
    first->raise();
    dropped->raise();
    last->raise();
    process.wait();
    EXPECT_EQ(m_served, Served{"last"});
}

TEST_F(WaitLoopTest, NestedWaitsContinueTheOuterDispatch)
{
    SystemProcess process(NEVER);
    auto outer = process.createSignal();
    auto b = signal(process, "b");
    auto c = signal(process, "c");
    auto s1 = process.listSocket(new TestSocket([&] {
        m_served.push_back("s1");
        process.wait(); // serves what the outer call has not served yet, without sleeping
        m_served.push_back("s1 done");
    }));
    process.addSocket(*s1);
    auto s2 = socket(process, "s2");
    outer->connect([&] {
        m_served.push_back("outer");
        process.wait();
    });
    s1->makeReadable();
    s2->makeReadable();
    outer->raise();
    b->raise();
    c->raise();
    process.wait();
    // The outer wait serves s1, whose nested wait takes s2 and then outer; the wait nested in that
    // one takes b and c. Only then do the calls unwind, which is why "s1 done" comes last. Both
    // sockets stay readable throughout, yet neither is served twice.
    EXPECT_EQ(m_served, (Served{"s1", "s2", "outer", "b", "c", "s1 done"})) << "every event once";
}

// What is left for the loop to serve, as a slot sees it: the signals fired with it and not yet
// served, pending signals and readable sockets, but never the signals it is asked to leave out.
TEST_F(WaitLoopTest, WhatIsLeftToServeLeavesOutTheSignalsAskedFor)
{
    SystemProcess process(NEVER);
    auto looking = process.createSignal();
    auto later = signal(process, "later");
    auto s = socket(process, "socket");
    std::vector<bool> seen;
    // Its own mask is left out, so the answer concerns the other events only. In the first wait
    // "later" was fired too and is not yet served, giving true; in the second nothing else is
    // there, giving false.
    looking->connect([&] { seen.push_back(process.hasArrivals(looking->getMask())); });
    looking->raise();
    later->raise();
    process.wait();
    looking->raise();
    process.wait();
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "the signal fired with it, then nothing";

    later->raise();
    // A mask of 0 leaves nothing out, while naming the one pending signal in the next check turns
    // the answer to false.
    EXPECT_TRUE(process.hasArrivals(0)) << "pending";
    EXPECT_FALSE(process.hasArrivals(later->getMask()));
    // Serves the pending signal, so that the next true can come only from the socket.
    process.wait();
    s->makeReadable();
    EXPECT_TRUE(process.hasArrivals(0)) << "a readable socket";
    // "socket" is missing because hasArrivals() only looks and serves nothing.
    EXPECT_EQ(m_served, (Served{"later", "later"}));
}

TEST_F(WaitLoopTest, SocketsAreServedBeforeSignals)
{
    SystemProcess process(NEVER);
    auto a = signal(process, "signal");
    auto s = socket(process, "socket");
    a->raise();
    s->makeReadable();
    process.wait();
    EXPECT_EQ(m_served, (Served{"socket", "signal"}));
}

TEST_F(WaitLoopTest, SignalsThatComeWithSocketsGoOnFromTheSignalPosition)
{
    struct Case {
        const char* what;
        bool withSocket;
        Served served;
    };
    // After a has been served, the position stands at b. Raising a and c then gives a, c from the
    // start without a socket; with one, the walk goes on from b, meets c and wraps round to a.
    const Case cases[] = {
        {"signals alone start at the first signal", false, {"a", "c"}},
        {"signals with a socket go on after the last one served", true, {"socket", "c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemProcess process(NEVER);
        auto a = signal(process, "a");
        // Never raised, but it has to stay alive to hold the place between a and c.
        auto b = signal(process, "b");
        auto last = signal(process, "c");
        auto s = socket(process, "socket");
        a->raise();
        process.wait(); // serves a: the signal position is at b now
        m_served.clear();
        a->raise();
        last->raise();
        if (c.withSocket)
            s->makeReadable();
        process.wait();
        EXPECT_EQ(m_served, c.served);
    }
}

TEST_F(WaitLoopTest, AReadySocketClosedBeforeItIsServedEndsTheSocketPhase)
{
    struct Case {
        const char* what;
        bool destroy; // otherwise only closed
    };
    for (const Case c : {Case{"closed", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.what);
        m_served.clear();
        SystemProcess process(NEVER);
        // Declared ahead of the first socket because that socket's handler refers to it; it is
        // filled in further down, before the wait.
        std::shared_ptr<TestSocket> second;
        auto first = process.listSocket(new TestSocket([&] {
            m_served.push_back("first");
            if (c.destroy)
                second.reset();
            else
                second->close();
        }));
        process.addSocket(*first);
        second = socket(process, "second");
        auto a = signal(process, "signal");
        first->makeReadable();
        second->makeReadable();
        a->raise();
        process.wait();
        // Both sockets were ready in the same wake-up, so the second is missing only because the
        // first handler closed or destroyed it.
        EXPECT_EQ(m_served, (Served{"first", "signal"})) << "the phase ends; signals are still served";
    }
}

TEST_F(WaitLoopTest, CtrlCIsLoggedAndLosesNothing)
{
    SystemProcess process(NEVER);
    auto a = signal(process, "a");
    a->raise();
    ::testing::internal::CaptureStderr();
    // The break is sent before the wait and competes with the signal raised above. Capturing
    // starts earlier and ends after the wait, so the whole message is compared.
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    process.wait();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged, "WaitSelect: ctrl-c break\n");
    EXPECT_EQ(m_served, Served{}) << "a failed wait serves nothing";
    EXPECT_EQ(platform::pendingSignals() & platform::CTRL_C_MASK, 0u) << "the break is cleared";

    process.wait();
    EXPECT_EQ(m_served, Served{"a"}) << "the bit that arrived with the break is served next";
    EXPECT_FALSE(process.isDone());
}

namespace {

bool opens(const std::string& relativeName)
{
    // The name is resolved against the current directory held by the platform layer. After
    // closing, only the number is tested: a negative one means that the open failed.
    const int fd = platform::openFile(relativeName, O_RDONLY);
    platform::closeQuietly(fd);
    return fd >= 0;
}

} // namespace

TEST(ProcessDirectoryTest, RelativeNamesFollowTheCurrentDirectory)
{
    const TemporaryDirectory temporary;
    const std::string& directory = temporary.path();
    ASSERT_TRUE(SystemFile(directory + "/marker").create());
    // Noted before a SystemProcess exists, because its constructor already makes another directory
    // current.
    const int startDirectory = platform::currentDirectoryFd();
    {
        SystemProcess process;
        EXPECT_TRUE(opens("zel-test-child")) << "the program's directory is current";
        process.changeDirectory(directory);
        EXPECT_TRUE(opens("marker"));
        process.changeDirectory("/no/such/directory");
        EXPECT_TRUE(opens("marker")) << "a path that cannot be opened changes nothing";
        process.restoreDirectory();
        EXPECT_TRUE(opens("zel-test-child"));
        process.restoreDirectory();
        EXPECT_TRUE(opens("zel-test-child")) << "restoring twice is harmless";
        // Leaves a foreign directory current on purpose, so that the destructor at the end of this
        // block has something to undo.
        process.changeDirectory(directory);
    }
    EXPECT_EQ(platform::currentDirectoryFd(), startDirectory) << "destruction brings the start back";
}

TEST(ProcessNetworkTest, LoopbackCountsAsAWorkingNetwork)
{
    // Nothing but the loopback interface is required, so the test also passes on a machine without
    // a connection.
    EXPECT_TRUE(SystemProcess(10ms).isNetworkReady());
}
