#pragma once

#include "foundation/system/WaitableSocket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ClientSocket;
class ServerSocketListener;
class SystemProcess;

// The server's listening TCP socket. Each readiness takes on one connection and hands it to the
// listener; a failed accept, a failure while taking a connection on, a connection over the cap
// and one whose descriptor the wait cannot watch are logged and refused, never passed on.
class ServerSocket : public WaitableSocket {
public:
    static constexpr size_t CONNECTION_LIMIT = 64;

    // Listens on every interface on the port (0: any free one), in the process's read set.
    // Throws socket_error with the system's error number. deadline: that of every connection
    // taken on.
    ServerSocket(SystemProcess& process, uint16_t port, ServerSocketListener* listener,
                 std::chrono::milliseconds deadline);
    ~ServerSocket() override;
    ServerSocket(const ServerSocket&) = delete;
    ServerSocket& operator=(const ServerSocket&) = delete;

    bool isOpen() const override { return true; }
    int getDescriptor() const override { return m_fd; }
    // The port it listens on.
    uint16_t getPort() const noexcept { return m_port; }
    // "address:port" of the machine's first interface that is up, beside loopback; "?" when
    // there is none.
    std::string getAddress() const;

    // The next waiting connection, open and listed; null when none waits or it was refused
    // (logged). Throws socket_error when accepting fails, std::bad_alloc.
    std::shared_ptr<ClientSocket> accept();
    // Takes on one connection and tells the listener; every failure is logged and refused.
    void notify() override;

private:
    size_t countOpen();

    SystemProcess& m_process;
    ServerSocketListener* m_listener;
    std::chrono::milliseconds m_deadline;
    int m_fd;
    uint16_t m_port;
    std::vector<std::weak_ptr<ClientSocket>> m_accepted;
};
