/*
 * Talks to a GuiControlChannel as a client would, over a Unix socket, while the channel is served
 * on the same thread by the program's wait. For that reason a test never just blocks on the
 * socket: ask sends a line, and answer alternates process.wait with non-blocking looks at the peer
 * until a whole reply has come. A reply is either an error line or "ok", a length and that many
 * bytes. The tests cover the commands, what makes idle and shown hold back, the timing figures,
 * and which peers are turned away.
 */
#include "gui/toolkit/GuiControlChannel.h"

#include "foundation/system/SystemProcess.h"
#include "gui/toolkit/DisplayLink.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/Headless.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int connectTo(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies the path without its terminator; the zeroed address supplies it, provided the path is
    // shorter than sun_path.
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The channel of a program's wait, with a headless screen, and a peer of it in the test.
class GuiControlChannelTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so the channel's socket already exists. The
    // connection completes in the kernel's queue, before the channel has been given a turn to
    // accept it.
    GuiControlChannelTest() { peer = connectTo(path); }
    ~GuiControlChannelTest() override
    {
        if (peer >= 0)
            ::close(peer);
    }

    // Whether the peer has something to read (or its end) now.
    static bool readable(int fd)
    {
        // A timeout of 0 makes this a look and not a wait. A closed connection counts as readable
        // too, and recv then returns 0.
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, 0) > 0;
    }

    // Sends the line, then runs the program's wait until the answer is whole or the patience
    // has passed: the answer, or none.
    std::optional<std::string> ask(const std::string& line, std::chrono::milliseconds patience = std::chrono::seconds(5))
    {
        // MSG_NOSIGNAL turns a send to a closed connection into an error; otherwise SIGPIPE would
        // end the test program.
        if (::send(peer, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
            return std::nullopt;
        return answer(patience);
    }
    std::optional<std::string> answer(std::chrono::milliseconds patience)
    {
        const auto deadline = Clock::now() + patience;
        std::string received;
        while (Clock::now() < deadline) {
            // This is where the channel reads the command and writes its reply. The wait is also
            // bounded by the process's 20 milliseconds, so the deadline is looked at regularly.
            process.wait();
            while (readable(peer)) {
                char bytes[4096];
                const ssize_t count = ::recv(peer, bytes, sizeof bytes, 0);
                // The connection ended or failed: what came before is returned even if it is
                // incomplete, and nothing at all gives none.
                if (count <= 0)
                    return received.empty() ? std::nullopt : std::optional(received);
                received.append(bytes, static_cast<size_t>(count));
            }
            if (whole(received))
                return received;
        }
        return std::nullopt;
    }
    static bool whole(const std::string& text)
    {
        const auto end = text.find('\n');
        if (end == std::string::npos)
            return false;
        if (text.rfind("ok ", 0) != 0)
            return true;
        // For "ok 1\n1" the newline is at 4 and the length read is 1; the text has 6 characters,
        // so 6 - 4 - 1 = 1 byte has arrived and the reply is whole. Without this count a large
        // dump would be cut at its first piece.
        return text.size() - end - 1 >= std::stoul(text.substr(3, end - 3));
    }
    // Whether the channel closed the peer's connection within a second.
    bool closed()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < deadline) {
            process.wait();
            char byte = 0;
            // If there is a byte to read, the channel has answered instead of closing, and the
            // result is false.
            if (readable(peer))
                return ::recv(peer, &byte, 1, 0) == 0;
        }
        return false;
    }

    Watchdog watchdog;
    TemporaryDirectory folder;
    std::string path = folder.path() + "/control";
    // The order of the members matters: the channel is built from process and path and asks busy,
    // so these come before it and outlive it.
    SystemProcess process{std::chrono::milliseconds(20)};
    DisplayLink link{process};
    ui::testing::Headless headless;
    bool busy = false;
    GuiControlChannel channel{process, path, [this] { return busy; }};
    int peer = -1;
};

TEST_F(GuiControlChannelTest, TheSocketIsTheUsersOwnAndGoesWithTheChannel)
{
    struct stat status{};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // Reading and writing for the owner alone, with no rights for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_GE(peer, 0);
    {
        GuiControlChannel replaced(process, folder.path() + "/second", nullptr);
    }
    EXPECT_NE(::lstat((folder.path() + "/second").c_str(), &status), 0) << "the name goes with the channel";
}

TEST_F(GuiControlChannelTest, AFileOfAnotherKindKeepsItsName)
{
    const std::string other = folder.path() + "/file";
    std::ofstream(other) << "kept";
    // A path that is already an ordinary file is refused, and the file must survive the attempt
    // with its content.
    EXPECT_THROW(GuiControlChannel(process, other, nullptr), std::system_error);
    std::ifstream kept(other);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");
}

TEST_F(GuiControlChannelTest, EachCommandIsAnsweredWithItsLengthOrAnError)
{
    struct Case {
        const char* command;
        const char* start;
    };
    for (const Case& c : {Case{"dump\n", "ok "}, Case{"latency\n", "ok "}, Case{"served\n", "ok "},
                          Case{"capture\n", "ok "}, Case{"shown\n", "ok 1\n"},
                          Case{"reboot\n", "error unknown command\n"}, Case{"dump\r\n", "ok "}}) {
        SCOPED_TRACE(c.command);
        const auto got = ask(c.command);
        ASSERT_TRUE(got);
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(got->rfind(c.start, 0), 0u) << got->substr(0, 40);
    }
    const auto png = ask("capture\n");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(png->find('\n') + 1, 4), "\x89PNG");
}

TEST_F(GuiControlChannelTest, TheProgramsPartFollowsTheScreensInTheDumpAndNotInTheWindowsAlone)
{
    std::string part;
    // The text is captured by reference, so a later change to part shows in the next dump without
    // a new channel.
    GuiControlChannel withPart(process, folder.path() + "/part", nullptr, [&part] { return part; });
    ::close(peer);
    peer = connectTo(folder.path() + "/part");
    const auto screens = ask("dump\n");
    ASSERT_TRUE(screens);
    part = "map 0,0 10x10\n";
    const auto withMap = ask("dump\n");
    ASSERT_TRUE(withMap);
    // The header line is cut off before comparing, because its length grows with the program's
    // part.
    const std::string before = screens->substr(screens->find('\n') + 1);
    EXPECT_EQ(withMap->substr(withMap->find('\n') + 1), before + part);
    const auto windows = ask("windows\n");
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->substr(windows->find('\n') + 1), before);
}

TEST_F(GuiControlChannelTest, IdleWaitsForTheClientAndForTheDisplay)
{
    busy = true;
    // No reply within the patience, but the command stays pending in the channel; the next check
    // collects its reply with answer, without sending again.
    EXPECT_FALSE(ask("idle\n", std::chrono::milliseconds(300))) << "a request waits";
    busy = false;
    EXPECT_EQ(answer(std::chrono::seconds(5)), "ok 0\n");
    ui::detail::damageScreen(headless.screen(), {0, 0, 9, 9});
    EXPECT_FALSE(ui::isDisplaySettled(std::chrono::milliseconds(100))) << "damage is pending";
    // Waiting for the reply runs the program's wait, which also presents the damage, so idle can
    // complete.
    EXPECT_EQ(ask("idle\n"), "ok 0\n") << "answered once it is presented";
    EXPECT_TRUE(ui::isDisplaySettled(std::chrono::milliseconds(100)));
}

// Unlike idle, shown answers at once, from what the client has at that moment.
TEST_F(GuiControlChannelTest, ShownTellsAtOnceWhetherAllTheClientHasIsPresented)
{
    EXPECT_EQ(ask("shown\n"), "ok 1\n1");
    busy = true;
    EXPECT_EQ(ask("shown\n"), "ok 1\n0") << "a request waits";
    busy = false;
    // A client that has drawn what is not yet presented as the command comes.
    GuiControlChannel drawing(process, folder.path() + "/drawing", [this] {
        // The callback damages the screen and then reports no request waiting, so a 0 in the reply
        // can come only from damage made while the command was being handled.
        ui::detail::damageScreen(headless.screen(), {0, 0, 9, 9});
        return false;
    });
    ::close(peer);
    peer = connectTo(folder.path() + "/drawing");
    EXPECT_EQ(ask("shown\n"), "ok 1\n0") << "damage is pending";
}

TEST_F(GuiControlChannelTest, AnInputEventIsTimedToThePresentAfterIt)
{
    // The number so far is remembered and only the increase is checked, so earlier measurements do
    // not matter.
    const size_t before = ui::inputLatencies().size();
    headless.inject({display::RawEvent::Kind::Move, 5, 5});
    headless.inject({display::RawEvent::Kind::ButtonDown, 5, 5, 1});
    // Lets the input be served before the damage is made, so that the present which ends the
    // measurement comes after the press.
    process.wait();
    // what the press drew
    ui::detail::damageScreen(headless.screen(), {0, 0, 9, 9});
    const auto got = ask("latency\n");
    ASSERT_TRUE(got);
    EXPECT_EQ(ui::inputLatencies().size(), before + 1) << "the press, not the move without a button";
    // A second newline means that the body after the header holds at least one complete line.
    EXPECT_NE(got->find('\n', got->find('\n') + 1), std::string::npos) << *got;
}

TEST_F(GuiControlChannelTest, ServedCountsTheProcessorTimeOfTheAnswers)
{
    // Gives -1 when no reply came, which the check for a negative value below catches.
    const auto servedSoFar = [this] {
        const auto got = ask("served\n");
        return got ? std::stoll(got->substr(got->find('\n') + 1)) : -1;
    };
    // The clock is read around both answers, so that every serving counted lies in between.
    timespec begun{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &begun);
    const long long before = servedSoFar();
    ASSERT_GE(before, 0);
    for (int dump = 0; dump < 50; ++dump)
        ASSERT_TRUE(ask("dump\n"));
    const long long served = servedSoFar() - before;
    timespec ended{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ended);
    // Both clocks are brought to microseconds. The nanosecond part may be negative: from 1 s
    // 900000000 ns to 2 s 100000000 ns it is 1000000 - 800000 = 200000.
    const long long used = (ended.tv_sec - begun.tv_sec) * 1000000LL + (ended.tv_nsec - begun.tv_nsec) / 1000;
    EXPECT_GT(served, 0);
    EXPECT_LE(served, used) << "the dumps' answers took part of what the test's thread used meanwhile";
}

TEST_F(GuiControlChannelTest, APeerThatSendsAnOverlongLineIsDropped)
{
    // The line has no newline, so it is its length beyond the limit, not an unknown command, that
    // ends the connection.
    const std::string line(GuiControlChannel::COMMAND_LIMIT + 10, 'x');
    ASSERT_EQ(::send(peer, line.data(), line.size(), MSG_NOSIGNAL), static_cast<ssize_t>(line.size()));
    EXPECT_TRUE(closed());
}

// As root, a child that drops to another user connects (the socket opened to it) and is closed
// unanswered.
TEST_F(GuiControlChannelTest, APeerOfAnotherUserIsClosedUnanswered)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root and the user nobody";
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(path.c_str(), 0666);
    // The ids are copied out because getpwnam returns storage that a later lookup may overwrite.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    test::ChildProcess other([&]() -> int {
        // The group has to change first: after setuid the child is no longer root and may not set
        // it.
        if (::setgid(gid) != 0 || ::setuid(uid) != 0)
            return 2;
        const int fd = connectTo(path);
        if (fd < 0)
            return 3;
        ::send(fd, "dump\n", 5, MSG_NOSIGNAL);
        char byte = 0;
        // An end or an error from recv is the expected outcome; a received byte would mean that
        // the command was answered.
        return ::recv(fd, &byte, 1, 0) <= 0 ? 0 : 4;
    });
    int code = -1;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // The channel lives in this process, so the wait must go on running while the child connects,
    // or the child would get no reaction.
    while ((code = other.poll()) == -1 && Clock::now() < deadline)
        process.wait();
    EXPECT_EQ(code, 0) << "2: no other user, 3: could not connect, 4: answered";
    // Uses the connection that the fixture opened at the start, which dropping the other peer must
    // not disturb.
    EXPECT_TRUE(ask("dump\n")) << "the channel's own user is still served";
}

} // namespace
