#pragma once

#include "foundation/system/SystemProcess.h"

#include <chrono>
#include <memory>
#include <string>

class PortListener;
class ServerPort;
class ServerSocket;
class ServerSocketListener;

// The server's build of the process: each wait lasts at most 2 seconds and serves a new TCP
// connection first, then the readable client sockets, then the fired signals in the order they
// were made. It owns the public port and the listening socket. SIGTERM breaks it as Ctrl-C does.
class ServerProcess : public SystemProcess {
public:
    static constexpr std::chrono::milliseconds WAIT_TIMEOUT{2000};

    // The server's process, made on first use; SystemProcess::instance() gives it from then on.
    static ServerProcess& instance();

    // A process of its own (tests). deadline: how long every client, on the port and over TCP,
    // may keep the server waiting in the middle of a transfer.
    explicit ServerProcess(std::chrono::milliseconds waitTimeout = WAIT_TIMEOUT,
                           std::chrono::milliseconds deadline = std::chrono::milliseconds(10000));
    // Closes the listening socket, then the public port.
    ~ServerProcess() override;

    // Claims the public port of that name for the listener; a port opened before goes once the
    // new one is in place. Throws duplicate_port, std::system_error, std::bad_alloc.
    void openPublicPort(const std::string& name, PortListener* listener);
    // Listens on the game's TCP port, on every interface or the address ZEL_TCP_ADDRESS names,
    // for the listener, in place of any listening socket before. Throws socket_error, and
    // std::invalid_argument (saying so) when ZEL_TCP_ADDRESS is no IPv4 address.
    void listen(ServerSocketListener* listener);
    // "address:port" of the listening socket, "?" when the machine shows no address, "N/A"
    // while not listening.
    std::string getAddress() const;
    // The listening socket; null while not listening.
    const ServerSocket* getServerSocket() const noexcept { return m_listening.get(); }
    // For the server's end: sends local clients what their ends still hold for them, waiting
    // for each at most its deadline, so that what the server sent last is not lost with it.
    void deliverLastDocuments();

private:
    std::chrono::milliseconds m_deadline;
    std::unique_ptr<ServerPort> m_publicPort;
    std::shared_ptr<ServerSocket> m_listening;
};
