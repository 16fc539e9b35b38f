#pragma once

// For tests only: with ZEL_GUI_CONTROL naming a socket path, the client listens there on a local
// stream socket, served by the program's wait, and answers peers of its own user (the kernel's
// credentials of the peer; others are closed at once). One command a line:
//   dump      the window dump of the client's screens, the game screen first, each after a line
//             screen "Name"; then the program's own part (its map), when it gives one
//   windows   the dump of the screens alone, without the program's part: cheap enough to poll
//   capture   the game screen (else the default public screen) as last presented, as PNG
//   idle      answered once no request waits, no view is queued, no damage is pending and no work
//             that changes the display is due within 100 ms
//   shown     at once: "1" when no request waits, no view is queued and all the client has drawn
//             or has to draw is presented (what a person sees is what it has), else "0"
//   latency   the input-to-present times measured so far, in microseconds, one a line
//   served    the processor time the channel has taken so far to serve its peers, this command
//             too, in microseconds: what a benchmark takes off the client's own
// Each answer is "ok <length>\n" and that many bytes, or "error <text>\n". Unset, nothing listens.

#include "foundation/system/TimerListener.h"

#include <boost/signals2/connection.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class SystemProcess;
class SystemSignal;
class SystemTimer;

class GuiControlChannel : private TimerListener {
public:
    // Whether the client has a request waiting or a view queued.
    using BusyCheck = std::function<bool()>;
    // The lines the program adds to the dump.
    using DumpPart = std::function<std::string()>;

    // The channel on the path ZEL_GUI_CONTROL names; null when it is unset or empty. Throws as
    // the constructor.
    static std::unique_ptr<GuiControlChannel> fromEnvironment(SystemProcess& process, BusyCheck busy,
                                                              DumpPart part = nullptr);

    // Listens on the path, replacing a socket left there; throws std::system_error when it
    // cannot (also when something other than a socket has the name), std::bad_alloc when no
    // signal bit is free.
    GuiControlChannel(SystemProcess& process, const std::string& path, BusyCheck busy, DumpPart part = nullptr);
    // Closes every connection and removes the socket's name.
    ~GuiControlChannel() override;
    GuiControlChannel(const GuiControlChannel&) = delete;
    GuiControlChannel& operator=(const GuiControlChannel&) = delete;

    // The longest command line a peer may send; a longer one drops the peer.
    static constexpr size_t COMMAND_LIMIT = 64;
    // The most peers served at once; more are closed at once.
    static constexpr size_t PEER_LIMIT = 8;

private:
    struct Peer {
        int fd = -1;
        std::string input;
        std::string output;
        int waitingIdle = 0;
        bool watched = false;
    };

    void serve();
    void accept();
    // False when the peer is to be dropped.
    bool readFrom(Peer& peer);
    bool writeTo(Peer& peer);
    void run(Peer& peer, const std::string& command);
    // No request waits, no view is queued and the display is settled within the horizon.
    bool isSettled(std::chrono::milliseconds horizon) const;
    void timerExpired(SystemTimer& timer) override;
    void close(Peer& peer);

    SystemProcess& m_process;
    std::string m_path;
    ino_t m_inode = 0;
    int m_fd = -1;
    BusyCheck m_busy;
    DumpPart m_dumpPart;
    std::shared_ptr<SystemSignal> m_signal;
    boost::signals2::scoped_connection m_slot;
    std::shared_ptr<SystemTimer> m_idleTimer;
    int m_idleChecks = 0;
    std::vector<std::unique_ptr<Peer>> m_peers;
    std::chrono::nanoseconds m_served{0};
};
