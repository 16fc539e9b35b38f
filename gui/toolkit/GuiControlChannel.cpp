/*
 * Serves a local stream socket on which clients send commands, one to a line, and read back window
 * dumps, a PNG, timings or word that the display has come to rest. The listening socket and the
 * clients share one signal bit, so activity on any of them runs serve, which accepts, reads, runs
 * commands and writes in one pass. Answers collect in a peer's output and leave as its socket
 * takes them; "idle" alone is answered later, from the timer. A failed peer is closed with its
 * descriptor set to -1 and erased only after the loop over the peers.
 */
#include "GuiControlChannel.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "platform/PeerCredentials.h"
#include "platform/Posix.h"
#include "platform/Wait.h"
#include "platform/display/BitMap.h"
#include "platform/display/PngWriter.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/testing/WindowDump.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <time.h>
#include <unistd.h>

namespace {

// The client's screens: the game screen, then the default public screen.
constexpr const char* SCREENS[] = {"Zel.1", "Workbench"};
// The horizon for "idle"; "shown" asks with 0 instead.
constexpr auto IDLE_HORIZON = std::chrono::milliseconds(100);
// Idle holds on this many checks in a row, 20 ms apart, before it is answered.
constexpr int IDLE_CHECKS = 3;
constexpr uint32_t IDLE_CHECK_MICROSECONDS = 20000;

// The byte count lets a client read a body that holds newlines or binary data; the body "1" is
// sent as "ok 1", a newline and "1", with no newline after it.
std::string answer(const std::string& body)
{
    return "ok " + std::to_string(body.size()) + "\n" + body;
}

std::string failure(const std::string& text)
{
    return "error " + text + "\n";
}

std::string dumpScreens()
{
    std::string text;
    for (const char* name : SCREENS) {
        // A screen that is not open is left out; the lock keeps an open one from closing during
        // the dump.
        if (ui::Screen* screen = ui::lockPubScreen(name)) {
            text += "screen \"" + std::string(name) + "\"\n" + ui::testing::dumpWindows(screen);
            ui::unlockPubScreen(nullptr, screen);
        }
    }
    return text;
}

// Takes the first screen that is open and does not try the next if that one fails. It returns a
// finished reply, as it may also be an error, so run must not wrap it in answer.
std::string captureScreen()
{
    for (const char* name : SCREENS) {
        ui::Screen* screen = ui::lockPubScreen(name);
        if (!screen)
            continue;
        const std::unique_ptr<display::BitMap> shown = ui::testing::captureScreen(screen);
        ui::unlockPubScreen(nullptr, screen);
        if (!shown)
            return failure("the screen cannot be read");
        const std::vector<uint8_t> png = display::encodePng(*shown);
        if (png.empty())
            return failure("the screen cannot be encoded");
        return answer(std::string(png.begin(), png.end()));
    }
    return failure("no screen is open");
}

std::string latencies()
{
    std::string text;
    for (const auto time : ui::inputLatencies())
        text += std::to_string(time.count()) + "\n";
    return text;
}

// Counts the calling thread's processor time, so time spent asleep in a wait adds nothing.
std::chrono::nanoseconds threadCpu()
{
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

// Adds the processor time of its life to the total.
class CpuSpan {
public:
    explicit CpuSpan(std::chrono::nanoseconds& total) : m_total(total), m_begun(threadCpu()) { }
    ~CpuSpan() { m_total += threadCpu() - m_begun; }
    CpuSpan(const CpuSpan&) = delete;
    CpuSpan& operator=(const CpuSpan&) = delete;

private:
    std::chrono::nanoseconds& m_total;
    std::chrono::nanoseconds m_begun;
};

sockaddr_un addressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating 0, which the zeroed structure supplies: with the 108
    // bytes of Linux, 107 characters fit.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        throw std::system_error(ENAMETOOLONG, std::generic_category(), "ZEL_GUI_CONTROL");
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return address;
}

} // namespace

std::unique_ptr<GuiControlChannel> GuiControlChannel::fromEnvironment(SystemProcess& process, BusyCheck busy,
                                                                      DumpPart part)
{
    const char* path = std::getenv("ZEL_GUI_CONTROL");
    // An unset or empty variable means no channel, and the caller gets null.
    if (!path || !*path)
        return nullptr;
    return std::make_unique<GuiControlChannel>(process, path, std::move(busy), std::move(part));
}

GuiControlChannel::GuiControlChannel(SystemProcess& process, const std::string& path, BusyCheck busy, DumpPart part)
    : m_process(process)
    , m_path(path)
    , m_busy(std::move(busy))
    , m_dumpPart(std::move(part))
{
    // Comes first, so that an unusable path throws before any file is removed.
    const sockaddr_un address = addressOf(path);
    struct stat status{};
    // A socket left by an earlier run goes; any other file keeps its name.
    if (::lstat(path.c_str(), &status) == 0) {
        // lstat does not follow links, so a symbolic link to a socket counts as another file and
        // is refused too.
        if (!S_ISSOCK(status.st_mode))
            throw std::system_error(EEXIST, std::generic_category(), "ZEL_GUI_CONTROL");
        ::unlink(path.c_str());
    }
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        platform::throwSystemError("socket");
    // The mode is narrowed after bind, which creates the file, and before listen, until which no
    // client can connect.
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::chmod(path.c_str(), 0600) != 0
        || ::listen(m_fd, static_cast<int>(PEER_LIMIT)) != 0 || ::lstat(path.c_str(), &status) != 0) {
        // Kept before the close, which could change errno.
        const int error = errno;
        platform::closeQuietly(m_fd);
        throw std::system_error(error, std::generic_category(), "ZEL_GUI_CONTROL");
    }
    // Marks the file as this channel's own, so that the destructor leaves alone a file that has
    // since taken over the name.
    m_inode = status.st_ino;
    try {
        m_signal = process.createSignal();
        m_slot = m_signal->connect([this] { serve(); });
        m_idleTimer = process.createTimer(this, 0, IDLE_CHECK_MICROSECONDS);
        // Bound last, when the signal already has its handler and the timer exists.
        platform::bindDescriptor(m_fd, m_signal->getBit());
    } catch (...) {
        platform::closeQuietly(m_fd);
        ::unlink(path.c_str());
        throw;
    }
}

GuiControlChannel::~GuiControlChannel()
{
    for (const auto& peer : m_peers)
        close(*peer);
    platform::unbindDescriptor(m_fd);
    platform::closeQuietly(m_fd);
    struct stat status{};
    if (::lstat(m_path.c_str(), &status) == 0 && status.st_ino == m_inode)
        ::unlink(m_path.c_str());
}

void GuiControlChannel::serve()
{
    const CpuSpan span(m_served);
    accept();
    for (const auto& peer : m_peers)
        if (!readFrom(*peer) || !writeTo(*peer))
            close(*peer);
    std::erase_if(m_peers, [](const auto& peer) { return peer->fd < 0; });
}

void GuiControlChannel::accept()
{
    // One signal can stand for several waiting clients, so the loop goes on until accept4 has none
    // left.
    for (;;) {
        const int fd = platform::retryOnInterrupt([this] { return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK); });
        if (fd < 0)
            return;
        // A client over the limit, or one that isServedPeer turns down, is closed without an
        // answer.
        if (m_peers.size() >= PEER_LIMIT || !platform::isServedPeer(fd)) {
            platform::closeQuietly(fd);
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->fd = fd;
        platform::bindDescriptor(fd, m_signal->getBit());
        m_peers.push_back(std::move(peer));
    }
}

bool GuiControlChannel::readFrom(Peer& peer)
{
    char buffer[256];
    for (;;) {
        const ssize_t count = platform::receiveBytes(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        // The end of the stream drops the peer before commands read in this pass are run, so a
        // client keeps its sending side open until it has its answers.
        if (count == 0)
            return false;
        if (count < 0)
            break;
        peer.input.append(buffer, static_cast<size_t>(count));
        // An unfinished line over the limit ends the peer here; finished lines are measured one by
        // one below.
        if (peer.input.size() > COMMAND_LIMIT && peer.input.find('\n') == std::string::npos)
            return false;
    }
    // These two codes only mean that nothing more has arrived yet; any other error drops the peer.
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        return false;
    // Cuts off one line at a time and leaves an unfinished rest for the next pass: from "dump", a
    // newline and "win", it runs "dump" and keeps "win".
    for (auto end = peer.input.find('\n'); end != std::string::npos; end = peer.input.find('\n')) {
        std::string command = peer.input.substr(0, end);
        peer.input.erase(0, end + 1);
        // Measured before a trailing '\r' is dropped, so that character counts towards the limit.
        if (command.size() > COMMAND_LIMIT)
            return false;
        if (!command.empty() && command.back() == '\r')
            command.pop_back();
        run(peer, command);
    }
    return true;
}

bool GuiControlChannel::writeTo(Peer& peer)
{
    while (!peer.output.empty()) {
        const ssize_t count = platform::sendBytes(peer.fd, peer.output.data(), peer.output.size(), MSG_DONTWAIT);
        if (count < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            break;
        }
        // A send may take only part of the output; the rest moves to the front for the next round.
        peer.output.erase(0, static_cast<size_t>(count));
    }
    // Watched only while it holds bytes, so that a peer that does not read never spins the wait.
    if (peer.output.empty() != !peer.watched) {
        // Reached only on a change: there is output and no watch yet, or a watch and no output
        // left.
        peer.watched = !peer.output.empty();
        if (peer.watched)
            platform::watchWritable(peer.fd, m_signal->getBit());
        else
            platform::unwatchWritable(peer.fd);
    }
    return true;
}

void GuiControlChannel::run(Peer& peer, const std::string& command)
{
    if (command == "dump") {
        peer.output += answer(dumpScreens() + (m_dumpPart ? m_dumpPart() : std::string()));
    } else if (command == "windows") {
        peer.output += answer(dumpScreens());
    } else if (command == "capture") {
        peer.output += captureScreen();
    } else if (command == "latency") {
        peer.output += answer(latencies());
    } else if (command == "served") {
        // The pass now running is added when its span ends, so the figure leaves out the cost of
        // this command.
        peer.output += answer(std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(m_served).count()));
    } else if (command == "shown") {
        peer.output += answer(isSettled(std::chrono::milliseconds(0)) ? "1" : "0");
    } else if (command == "idle") {
        // A count and not a flag, so that two "idle" lines get two answers.
        ++peer.waitingIdle;
        // Checks passed before this request do not count for it; peers already waiting start over
        // as well.
        m_idleChecks = 0;
        m_idleTimer->start();
    } else {
        peer.output += failure("unknown command");
    }
}

bool GuiControlChannel::isSettled(std::chrono::milliseconds horizon) const
{
    // The busy check is optional; when it reports true the display is not asked.
    return !(m_busy && m_busy()) && ui::isDisplaySettled(horizon);
}

void GuiControlChannel::timerExpired(SystemTimer& timer)
{
    const CpuSpan span(m_served);
    // One unsettled check throws away the run: after two good ones and a bad one, three more are
    // needed.
    m_idleChecks = isSettled(IDLE_HORIZON) ? m_idleChecks + 1 : 0;
    if (m_idleChecks < IDLE_CHECKS) {
        timer.start();
        return;
    }
    m_idleChecks = 0;
    for (const auto& peer : m_peers) {
        for (; peer->waitingIdle > 0; --peer->waitingIdle)
            peer->output += answer("");
        // Written from here because the timer's expiry is no socket activity that would run serve.
        if (!writeTo(*peer))
            close(*peer);
    }
    std::erase_if(m_peers, [](const auto& peer) { return peer->fd < 0; });
}

void GuiControlChannel::close(Peer& peer)
{
    // Makes a second close harmless, as the descriptor is already -1.
    if (peer.fd < 0)
        return;
    if (peer.watched)
        platform::unwatchWritable(peer.fd);
    // Undone before the close, after which the system may give the same number to a new
    // descriptor.
    platform::unbindDescriptor(peer.fd);
    platform::closeQuietly(peer.fd);
    peer.fd = -1;
}
