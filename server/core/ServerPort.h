#pragma once

#include "foundation/system/TimerListener.h"

#include <boost/signals2/connection.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class PortChannel;
class PublicPort;
}

class ClientPort;
class LingeringPorts;
class PortListener;
class SystemProcess;
class SystemSignal;
class SystemTimer;

// The server's public port: local clients connect to its name, and each connect that is taken
// becomes a ClientPort. One signal serves every client connection; each firing answers one
// message of each connection that has not connected yet and has one, and serves one message of
// each connected client, after sending what each client's socket takes of its queue. The port's
// own signal takes on waiting connections. A connection over the cap, or one that cannot be taken
// on, is logged and refused. While documents wait for their replies, a timer looks at their
// deadlines; while a queue holds anything, or a connection let go lingers for its client's
// disconnect, another looks again each second, so a client whose queue does not drain, or
// that never disconnects, is let go in time.
class ServerPort : private TimerListener {
public:
    // Connections waiting for their connect and connected clients, together.
    static constexpr size_t CONNECTION_LIMIT = 64;

    // Claims the name. Throws duplicate_port when a live port has it, std::bad_alloc, and
    // std::system_error when the port cannot be made. deadline: that of every client port.
    ServerPort(SystemProcess& process, const std::string& name, PortListener* listener,
               std::chrono::milliseconds deadline);
    // Answers the messages still waiting on connections without a connect, untouched.
    ~ServerPort() override;
    ServerPort(const ServerPort&) = delete;
    ServerPort& operator=(const ServerPort&) = delete;

    // The handler of the signal.
    void receive();
    // Sends what the connections let go still hold, waiting for each at most its deadline.
    void deliverLastDocuments();

private:
    void timerExpired(SystemTimer& timer) override;
    void acceptConnections();
    void serveWaiting();
    void serveClients();
    // Sends what the clients' sockets take of their queues; a queue left checks again later.
    void flushClients(const std::vector<std::weak_ptr<ClientPort>>& clients);
    std::shared_ptr<ClientPort> receiveMessage(std::unique_ptr<platform::PortChannel>& channel);
    size_t countConnections();

    std::shared_ptr<SystemSignal> m_signal;
    std::shared_ptr<SystemSignal> m_acceptSignal;
    std::shared_ptr<SystemTimer> m_watch;
    boost::signals2::scoped_connection m_connection;
    boost::signals2::scoped_connection m_acceptConnection;
    std::unique_ptr<platform::PublicPort> m_port;
    PortListener* m_listener;
    std::chrono::milliseconds m_deadline;
    std::vector<std::unique_ptr<platform::PortChannel>> m_waiting;
    std::vector<std::weak_ptr<ClientPort>> m_clients;
    std::shared_ptr<LingeringPorts> m_lingering;
    uint32_t m_lastId = 0;
    std::shared_ptr<SystemTimer> m_queueCheck;
};
