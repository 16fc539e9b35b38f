#pragma once

#include "platform/PortChannel.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

// The connections of local clients let go while still connected. Each waits, beside the loop
// and never holding it, for its client's disconnect: what was sent to it goes on as its socket
// takes it, what else the client sends is refused, its disconnect is taken, and a connection
// still open at the deadline is closed.
class LingeringPorts {
public:
    explicit LingeringPorts(std::chrono::milliseconds deadline) : m_deadline(deadline) {}

    void add(std::unique_ptr<platform::PortChannel> channel);
    // Answers what waits on each connection, never waiting; those ended or past their deadline
    // are closed. Whether any are left.
    bool serve();
    // Serves the connections, waiting for their sockets, until none holds anything to send:
    // each goes at its client's end or its deadline.
    void deliverQueued();
    size_t size() const noexcept { return m_ports.size(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Lingering {
        std::unique_ptr<platform::PortChannel> channel;
        Clock::time_point due;
    };
    // Whether the client has ended the connection.
    static bool answer(platform::PortChannel& channel);

    std::chrono::milliseconds m_deadline;
    std::vector<Lingering> m_ports;
};
