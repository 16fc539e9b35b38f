#pragma once

#include "foundation/system/WaitableSocket.h"
#include "platform/DescriptorSet.h"

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct ProvidedLibrary;
}

class Pipe;
class PipeListener;
class Socket;
class SocketListener;
class SystemSignal;
class SystemTimekeeper;
class SystemTimer;
class TimerListener;

// The program's one process object: it registers everything that can wake the program (signals,
// sockets, pipes, timers) and runs the wait loop. One wait serves what happened: readable sockets,
// then fired signals, then every pipe. Its dispatch state lives here, not in the call, so that a
// handler may run a nested loop that carries on with what the outer call has not served yet.
class SystemProcess {
public:
    static constexpr std::chrono::milliseconds DEFAULT_WAIT_TIMEOUT{1000};

    // Where the signal walk starts after a wake-up that also found sockets: where the last walk
    // stopped, or at the first signal as after every other wake-up.
    enum class SignalWalk { CONTINUES, RESTARTS };

    // The program's process, made on first use (or the program's own build of it, once that
    // has been made).
    static SystemProcess& instance();

    // A process of its own (tests, and builds that wait with another time-out). Makes Ctrl-C set
    // its signal bit instead of ending the program.
    explicit SystemProcess(std::chrono::milliseconds waitTimeout = DEFAULT_WAIT_TIMEOUT,
                           SignalWalk signalWalk = SignalWalk::CONTINUES);
    virtual ~SystemProcess();
    SystemProcess(const SystemProcess&) = delete;
    SystemProcess& operator=(const SystemProcess&) = delete;

    bool isDone() const noexcept { return m_done; }
    // For good: every wait loop ends at its next test, the dispatch before the next socket or
    // signal.
    void setDone() noexcept { m_done = true; }

    // One step of the wait loop: sleeps when nothing is left over (at most the time-out), then
    // serves readable sockets, fired signals and ready pipes.
    void wait();
    // Whether something waits to be read or served besides the signals of except: a socket or a
    // signal the wait took and has not served yet, a signal pending, a socket or a descriptor of
    // a signal readable. Pipes, which every wait looks at, are not asked. Takes nothing.
    bool hasArrivals(uint32_t except) const;

    // The library of that name in at least that version, open until the program ends. Throws
    // library_not_found with the name and version when it is not provided so.
    const platform::ProvidedLibrary& openLibrary(const std::string& name, uint32_t version);
    // The library's interface "main" of version 1. Throws interface_not_found with the library's
    // identification and version, "main" and 1 when it has none.
    const void* openInterface(const platform::ProvidedLibrary& library);
    // The class of that name in at least that version. Throws library_not_found with the name
    // and version when it is not provided so.
    const void* openClass(const std::string& name, uint32_t version);

    // A new signal on a free bit, waited on until its last pointer goes. Throws std::bad_alloc.
    std::shared_ptr<SystemSignal> createSignal();
    // The same on a bit the task has already (Ctrl-C) or another part allocated; the bit is not
    // freed when the signal goes. Throws bad_signal for a bit above 31.
    std::shared_ptr<SystemSignal> createSignal(uint32_t bit);
    // A one-shot timer that does not run yet. Throws std::bad_alloc.
    std::shared_ptr<SystemTimer> createTimer(TimerListener* listener, uint32_t seconds, uint32_t microseconds);
    // A new pipe, polled until it is destroyed. Throws std::bad_alloc.
    std::shared_ptr<Pipe> createPipe(PipeListener* listener);

    // Puts a socket on the list the socket phase walks and hands it out; its last pointer takes
    // it off the list again and deletes it.
    // Listed first, it is served before the sockets listed before it in each wake-up.
    template <typename Socket>
    std::shared_ptr<Socket> listSocket(Socket* socket, bool first = false)
    {
        std::shared_ptr<Socket> shared(socket, Deleter{this});
        if (first)
            m_sockets.push_front(socket);
        else
            m_sockets.push_back(socket);
        return shared;
    }
    // A new TCP socket, not connected, on the socket list until its last pointer goes (defined
    // with Socket). Throws std::bad_alloc.
    std::shared_ptr<Socket> createSocket(SocketListener* listener);
    // A connected socket's descriptor enters or leaves the read set, whatever its number. Adding
    // throws std::bad_alloc.
    void addSocket(const WaitableSocket& socket);
    void removeSocket(const WaitableSocket& socket);

    void addPipe(Pipe* pipe);
    void removePipe(Pipe* pipe);

    // Starts a program (a bare name lies beside our executable) with the arguments, without
    // waiting for it: input from "NIL:", output and errors into the pipe, whose writing end it
    // takes. False when the program cannot start or the pipe's writer is gone. Throws
    // std::bad_alloc when "NIL:" cannot be opened.
    bool execute(const std::string& program, const std::vector<std::string>& arguments,
                 const std::shared_ptr<Pipe>& pipe);
    // The same, giving the started program's process id (0 when it did not start), by which
    // endProgram can end it.
    bool execute(const std::string& program, const std::vector<std::string>& arguments,
                 const std::shared_ptr<Pipe>& pipe, int& processId);
    // Asks a program started here to end (nothing for 0).
    void endProgram(int processId);
    // The same with output and errors on "NIL:".
    bool execute(const std::string& program, const std::vector<std::string>& arguments);
    // The same with the "NAME=value" entries set in the program's environment.
    bool execute(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment);

    // True when sockets can be made and bound (loopback counts).
    bool isNetworkReady() const;

    // Makes the path the current directory for relative names; a path that cannot be opened
    // leaves it as it was.
    void changeDirectory(const std::string& path);
    // Makes the program's directory current again.
    void restoreDirectory();

    // Deletes a socket from listSocket, taking it off the list first.
    struct Deleter {
        SystemProcess* process;
        void operator()(WaitableSocket* socket) const;
    };
    // Ends a signal from createSignal: its bit leaves the wait mask and the fired signals.
    struct SignalDeleter {
        SystemProcess* process;
        void operator()(SystemSignal* signal) const;
    };

protected:
    // Makes process what instance() returns from now on: a program's own build of the process,
    // made before anything asks for the process.
    static void setInstance(SystemProcess* process) noexcept;

private:
    std::shared_ptr<SystemSignal> registerSignal(SystemSignal* signal);
    bool sleep();
    bool serveSockets();
    bool serveSignals();
    void servePipes();
    int spawn(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, int output);
    void unlistSocket(WaitableSocket* socket);

    std::chrono::milliseconds m_waitTimeout;
    SignalWalk m_signalWalk;
    uint32_t m_waitMask = 0;
    uint32_t m_firedSignals = 0;
    std::list<std::weak_ptr<SystemSignal>> m_signals;
    std::list<std::weak_ptr<SystemSignal>>::iterator m_signalPosition;
    platform::DescriptorSet m_readSet;
    platform::DescriptorSet m_readySet;
    int m_readyCount = 0;
    std::list<WaitableSocket*> m_sockets;
    std::list<WaitableSocket*>::iterator m_socketPosition;
    std::list<Pipe*> m_pipes;
    std::list<Pipe*>::iterator m_pipePosition;
    std::unique_ptr<SystemTimekeeper> m_timekeeper;
    bool m_done = false;
    int m_startDirectory;
    int m_programDirectory;
};
