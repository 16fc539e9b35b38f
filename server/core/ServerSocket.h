#pragma once

#include "foundation/system/TimerListener.h"
#include "foundation/system/WaitableSocket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClientSocket;
class ServerSocketListener;
class SystemProcess;
class SystemSignal;
class SystemTimer;

// The server's listening TCP socket. Each readiness takes on one connection and hands it to the
// listener; a failed accept, a failure while taking a connection on and a connection over the
// cap are logged and refused, never passed on. At the cap, the player that has been in no game
// the longest, for the deadline at least, gives its place up to the newcomer, whatever it asks
// meanwhile, so that idlers cannot lock everyone out; players in a game are never evicted. The
// outgoing queues of the connections are written whenever their sockets can take more. After a
// failed accept (descriptors run out, say) it waits a moment before it accepts again, logging
// at most once a second, so that the failure never keeps the server spinning.
class ServerSocket : public WaitableSocket, private TimerListener {
public:
    static constexpr size_t CONNECTION_LIMIT = 64;
    static constexpr std::chrono::milliseconds ACCEPT_BACK_OFF{100};
    static constexpr std::chrono::seconds LOG_INTERVAL{1};

    // Listens on the dotted IPv4 address ("0.0.0.0": every interface) and port (0: any free
    // one), in the process's read set. Throws socket_error with the system's error number.
    // deadline: that of every connection taken on.
    ServerSocket(SystemProcess& process, const std::string& address, uint16_t port, ServerSocketListener* listener,
                 std::chrono::milliseconds deadline);
    ~ServerSocket() override;
    ServerSocket(const ServerSocket&) = delete;
    ServerSocket& operator=(const ServerSocket&) = delete;

    bool isOpen() const override { return true; }
    int getDescriptor() const override { return m_fd; }
    // The port it listens on.
    uint16_t getPort() const noexcept { return m_port; }
    // The address it listens on, "0.0.0.0" for every interface.
    const std::string& getListenAddress() const noexcept { return m_listenAddress; }
    // "address:port" of the address it listens on or, on every interface, of the machine's
    // first interface that is up, beside loopback; "?" when there is none.
    std::string getAddress() const;

    // The next waiting connection, open and listed; null when none waits or it was refused
    // (logged). Throws socket_error when accepting fails, std::bad_alloc.
    std::shared_ptr<ClientSocket> accept();
    // Takes on one connection and tells the listener; every failure is logged and refused.
    void notify() override;

private:
    size_t countOpen();
    bool evictIdle();
    void flushQueues();
    void backOff(const std::string& failure);
    void timerExpired(SystemTimer& timer) override;

    SystemProcess& m_process;
    ServerSocketListener* m_listener;
    std::chrono::milliseconds m_deadline;
    std::string m_listenAddress;
    int m_fd;
    uint16_t m_port;
    std::vector<std::weak_ptr<ClientSocket>> m_accepted;
    // Raised when a connection whose queue holds bytes can take more.
    std::shared_ptr<SystemSignal> m_writable;
    // Running while accepting waits after a failure; the listening socket is out of the read set.
    std::shared_ptr<SystemTimer> m_backOff;
    std::optional<std::chrono::steady_clock::time_point> m_lastFailureLog;
};
