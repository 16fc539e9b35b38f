/*
 * Runs the program's event loop and holds what it waits on. wait sleeps until sockets or signals
 * arrive or the time-out passes, then serves ready sockets, fired signals and pipes in that order
 * through their notify calls. What has arrived but is not yet served stays in m_readyCount,
 * m_readySet and m_firedSignals, and the walk positions are members too, so callbacks may add or
 * remove entries during a walk. The lists own nothing: deleters and ~Pipe take entries and bits
 * out again. It also starts programs and keeps track of the current directory.
 */
#include "SystemProcess.h"

#include "foundation/system/Pipe.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimekeeper.h"
#include "foundation/system/interface_not_found.h"
#include "foundation/system/library_not_found.h"
#include "platform/DebugOutput.h"
#include "platform/Dos.h"
#include "platform/Libraries.h"
#include "platform/NetworkStatus.h"
#include "platform/Posix.h"
#include "platform/Programs.h"
#include "platform/Signals.h"
#include "platform/Wait.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <new>

#include "platform/NoShell.h"

namespace {

constexpr const char* MAIN_INTERFACE = "main";
constexpr uint32_t MAIN_INTERFACE_VERSION = 1;

const char* waitFailureText(int error)
{
    switch (error) {
    case EBADF:
        return "WaitSelect: bad socket descriptor";
    case EINVAL:
        return "WaitSelect: bad args";
    case EINTR:
        return "WaitSelect: ctrl-c break\n";
    default:
        return "WaitSelect: unknown error";
    }
}

// "NIL:" for a started program; std::bad_alloc when it cannot be had.
int openNil(int flags)
{
    const int fd = platform::openFile("NIL:", flags);
    if (fd < 0)
        throw std::bad_alloc();
    return fd;
}

} // namespace

namespace {

// Stands in for the built-in process while set; not owned.
SystemProcess* s_instance = nullptr;

} // namespace

SystemProcess& SystemProcess::instance()
{
    if (s_instance)
        return *s_instance;
    // Made only on the first call without a set instance, because constructing a process opens
    // libraries and changes the current directory.
    static SystemProcess process;
    return process;
}

void SystemProcess::setInstance(SystemProcess* process) noexcept
{
    s_instance = process;
}

SystemProcess::SystemProcess(std::chrono::milliseconds waitTimeout, SignalWalk signalWalk)
    : m_waitTimeout(waitTimeout)
    , m_signalWalk(signalWalk)
    , m_signalPosition(m_signals.end())
    , m_socketPosition(m_sockets.end())
    , m_pipePosition(m_pipes.end())
    , m_startDirectory(platform::currentDirectoryFd())
{
    // The results are dropped; what counts is that a missing library or interface throws out of
    // the constructor.
    openInterface(openLibrary("intuition.library", 52));
    openInterface(openLibrary("bsdsocket.library", 4));
    platform::installBreakHandler();
    platform::changeDirectory(platform::programDirectory());
    // Kept as a descriptor, because later checks compare descriptors, not paths.
    m_programDirectory = platform::currentDirectoryFd();
}

SystemProcess::~SystemProcess()
{
    if (s_instance == this)
        s_instance = nullptr;
    m_signals.clear();
    // Goes back in two steps: from a changed directory to the program's, then to the one that was
    // current at construction.
    restoreDirectory();
    if (m_programDirectory != m_startDirectory)
        platform::restoreDirectory(m_startDirectory);
    m_timekeeper.reset();
}

void SystemProcess::wait()
{
    if (m_done)
        return;
    // Sleeps only when nothing is left over. A callback that throws leaves the rest of its round
    // counted, and the next call serves that first.
    if (m_readyCount == 0 && m_firedSignals == 0 && !sleep())
        return;
    if (!serveSockets() || !serveSignals())
        return;
    servePipes();
}

bool SystemProcess::hasArrivals(uint32_t except) const
{
    // Bits in except are ignored: with a wait mask of 0x30 and except 0x10, only 0x20 can count as
    // an arrival.
    return m_readyCount > 0 || (m_firedSignals & ~except) != 0
        || platform::hasArrivals(m_waitMask & ~except, m_readSet);
}

// Sleeps until something arrives; false when the wait failed and nothing is to be served.
bool SystemProcess::sleep()
{
    // waitSelect narrows the set it is given to the ready sockets, so it gets a copy and m_readSet
    // stays whole for the next sleep. In the same way signals goes in as the mask and comes back
    // as what fired.
    m_readySet = m_readSet;
    uint32_t signals = m_waitMask;
    const int result = platform::waitSelect(m_readySet, m_waitTimeout, signals);
    if (result < 0) {
        const int error = errno;
        platform::debugPrint(waitFailureText(error));
        // Clears the break bit, or the same ctrl-C would end the next wait as well.
        if (error == EINTR)
            platform::setSignals(0, platform::CTRL_C_MASK);
        m_firedSignals = 0;
        return false;
    }
    m_firedSignals = signals;
    // Signals that came with sockets go on from where the last walk stopped, unless this build
    // restarts them; a wake-up by signals alone starts at the first signal.
    if (result > 0) {
        m_readyCount = result;
        m_socketPosition = m_sockets.begin();
    }
    if (signals != 0 && (result == 0 || m_signalWalk == SignalWalk::RESTARTS))
        m_signalPosition = m_signals.begin();
    // A time-out arrives here too, with nothing to serve. The wait then still polls the pipes,
    // which waitSelect is not given, so a quiet pipe is looked at once per time-out.
    return true;
}

// Serves each ready socket once; false when done stopped the dispatch. A socket counted as
// ready that went away before it was served cannot be found: one full pass that serves nothing
// ends the phase.
bool SystemProcess::serveSockets()
{
    size_t passedOver = 0;
    while (m_readyCount > 0) {
        if (m_done)
            return false;
        // With A, B and C listed and A and B ready, A's callback closes B: one is still counted,
        // B, C and A are passed over, and 3 >= 3 ends the phase. An empty list ends it here too,
        // before an entry is looked up.
        if (passedOver >= m_sockets.size()) {
            m_readyCount = 0;
            break;
        }
        if (m_socketPosition == m_sockets.end())
            m_socketPosition = m_sockets.begin();
        // Moved on before the callback, which may destroy this socket and its list entry.
        WaitableSocket* socket = *m_socketPosition++;
        // isOpen is asked first, because a closed socket's getDescriptor throws.
        if (!socket->isOpen() || !m_readySet.contains(socket->getDescriptor())) {
            ++passedOver;
            continue;
        }
        passedOver = 0;
        // Taken off the books before notify, so that a callback that throws or waits itself does
        // not get this socket served again for the same wake-up.
        m_readySet.remove(socket->getDescriptor());
        --m_readyCount;
        socket->notify();
    }
    return true;
}

// Serves each fired signal once, holding it while its callbacks run; false when done stopped
// the dispatch. Entries of signals that died are dropped where the walk meets them.
bool SystemProcess::serveSignals()
{
    // SignalDeleter removes a dying signal's bit from m_firedSignals; a fired bit without an owner
    // would keep this walk going round for ever.
    while (m_firedSignals != 0) {
        if (m_done)
            return false;
        if (m_signalPosition == m_signals.end())
            m_signalPosition = m_signals.begin();
        const std::shared_ptr<SystemSignal> signal = m_signalPosition->lock();
        if (!signal) {
            m_signalPosition = m_signals.erase(m_signalPosition);
            continue;
        }
        ++m_signalPosition;
        if (signal->getMask() & m_firedSignals) {
            // Only this signal's bit goes: 0x30 fired and a mask of 0x10 leave 0x20 for the rest
            // of the walk.
            m_firedSignals &= ~signal->getMask();
            signal->notify();
        }
    }
    return true;
}

void SystemProcess::servePipes()
{
    // Adding or removing a pipe in a callback sets this position back to the first, so a pipe that
    // is still ready can be told twice in one pass.
    m_pipePosition = m_pipes.begin();
    while (m_pipePosition != m_pipes.end()) {
        Pipe* pipe = *m_pipePosition++;
        if (pipe->isReady())
            pipe->notify();
    }
}

// What the layer provides lives as long as the program, so nothing opened here is given back.
const platform::ProvidedLibrary& SystemProcess::openLibrary(const std::string& name, uint32_t version)
{
    const platform::ProvidedLibrary* library = platform::findLibrary(name, version);
    if (!library)
        throw library_not_found(name, version);
    return *library;
}

const void* SystemProcess::openInterface(const platform::ProvidedLibrary& library)
{
    const void* mainInterface = platform::findMainInterface(library);
    if (!mainInterface)
        throw interface_not_found(std::string(library.identification), library.version, MAIN_INTERFACE,
                                  MAIN_INTERFACE_VERSION);
    return mainInterface;
}

const void* SystemProcess::openClass(const std::string& name, uint32_t version)
{
    const platform::ProvidedClass* provided = platform::findClass(name, version);
    if (!provided)
        throw library_not_found(name, version);
    return provided->classObject;
}

std::shared_ptr<SystemSignal> SystemProcess::createSignal()
{
    return registerSignal(new SystemSignal);
}

std::shared_ptr<SystemSignal> SystemProcess::createSignal(uint32_t bit)
{
    return registerSignal(new SystemSignal(bit));
}

std::shared_ptr<SystemSignal> SystemProcess::registerSignal(SystemSignal* made)
{
    // Owned before it is listed, so a failing push_back still runs the deleter.
    std::shared_ptr<SystemSignal> signal(made, SignalDeleter{this});
    m_signals.push_back(signal);
    // Restarts the walk, even from inside a callback; signals already served have had their bits
    // cleared and are passed by.
    m_signalPosition = m_signals.begin();
    m_waitMask |= signal->getMask();
    return signal;
}

void SystemProcess::SignalDeleter::operator()(SystemSignal* signal) const
{
    // The bits must go before the delete, since the mask is read from the signal. Its expired list
    // entry stays until a walk meets it.
    process->m_waitMask &= ~signal->getMask();
    process->m_firedSignals &= ~signal->getMask();
    delete signal;
}

std::shared_ptr<SystemTimer> SystemProcess::createTimer(TimerListener* listener, uint32_t seconds,
                                                        uint32_t microseconds)
{
    // Made with the first timer, so a process without timers has no timekeeper.
    if (!m_timekeeper)
        m_timekeeper = std::make_unique<SystemTimekeeper>(*this);
    return m_timekeeper->createTimer(listener, seconds, microseconds);
}

std::shared_ptr<Pipe> SystemProcess::createPipe(PipeListener* listener)
{
    auto pipe = std::make_shared<Pipe>(*this, listener);
    // The list gets a bare pointer; the returned shared_ptr alone keeps the pipe alive.
    addPipe(pipe.get());
    return pipe;
}

void SystemProcess::Deleter::operator()(WaitableSocket* socket) const
{
    // Unlisted first, so the walk cannot meet a socket that is being destroyed.
    process->unlistSocket(socket);
    delete socket;
}

void SystemProcess::unlistSocket(WaitableSocket* socket)
{
    const auto entry = std::find(m_sockets.begin(), m_sockets.end(), socket);
    // The walk goes on behind the erased entry, wherever it stood before. serveSockets goes round
    // the list until its count is used up, so a ready socket that is skipped by this is still
    // reached.
    if (entry != m_sockets.end())
        m_socketPosition = m_sockets.erase(entry);
}

void SystemProcess::addSocket(const WaitableSocket& socket)
{
    m_readSet.add(socket.getDescriptor());
}

void SystemProcess::removeSocket(const WaitableSocket& socket)
{
    // Needs the descriptor, so a socket must call this before giving it up, as Socket::close does.
    // The list entry stays, and the socket can connect again.
    m_readSet.remove(socket.getDescriptor());
}

void SystemProcess::addPipe(Pipe* pipe)
{
    m_pipes.push_back(pipe);
    m_pipePosition = m_pipes.begin();
}

void SystemProcess::removePipe(Pipe* pipe)
{
    m_pipes.remove(pipe);
    m_pipePosition = m_pipes.begin();
}

bool SystemProcess::execute(const std::string& program, const std::vector<std::string>& arguments,
                            const std::shared_ptr<Pipe>& pipe)
{
    int ignored;
    return execute(program, arguments, pipe, ignored);
}

bool SystemProcess::execute(const std::string& program, const std::vector<std::string>& arguments,
                            const std::shared_ptr<Pipe>& pipe, int& processId)
{
    // A pipe starts one program: without a pipe, or with its writer already taken, nothing is
    // started and the id is 0.
    const int writer = pipe ? pipe->takeWriter() : -1;
    processId = writer >= 0 ? spawn(program, arguments, {}, writer) : 0;
    return processId > 0;
}

void SystemProcess::endProgram(int processId)
{
    // kill reads 0 as the caller's process group and negative numbers as other groups, so only a
    // real id is passed on.
    if (processId > 0)
        ::kill(processId, SIGTERM);
}

bool SystemProcess::execute(const std::string& program, const std::vector<std::string>& arguments)
{
    return spawn(program, arguments, {}, openNil(O_WRONLY)) > 0;
}

bool SystemProcess::execute(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment)
{
    return spawn(program, arguments, environment, openNil(O_WRONLY)) > 0;
}

// Starts the program with input from "NIL:" and output and errors into output; the started
// program has its own copies, so both are closed here whatever happens.
// Its process id; 0 when it did not start.
int SystemProcess::spawn(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, int output)
{
    int input;
    try {
        input = openNil(O_RDONLY);
    } catch (...) {
        // spawn owns output from the call on, so it must also close it when the input cannot be
        // opened.
        platform::closeQuietly(output);
        throw;
    }
    const pid_t started = platform::startProgram(program, arguments, environment, input, output, output);
    // For a pipe this is the last writing end on this side; left open, the reader would never find
    // the end of the data after the program exits.
    platform::closeQuietly(output);
    platform::closeQuietly(input);
    return started > 0 ? static_cast<int>(started) : 0;
}

bool SystemProcess::isNetworkReady() const
{
    return platform::isNetworkReady();
}

void SystemProcess::changeDirectory(const std::string& path)
{
    const int previous = platform::changeDirectory(path);
    // The program's and the start directory are returned to later and must stay open. Any other
    // one is closed when left: going from A to B closes A.
    if (previous != -1 && previous != m_programDirectory && previous != m_startDirectory)
        platform::closeQuietly(previous);
}

void SystemProcess::restoreDirectory()
{
    if (platform::currentDirectoryFd() != m_programDirectory)
        platform::restoreDirectory(m_programDirectory);
}
