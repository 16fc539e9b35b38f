#pragma once

#include <boost/signals2/connection.hpp>

#include <memory>

class SystemProcess;
class SystemSignal;

// Joins the GUI's display service to the program's one wait: a signal of the process whose
// callback is the service, whose bit the layer raises and binds the display's descriptor to, the
// process's wait as the step of the layer's modal loops, and what the process has still to read,
// which a present waits for. Made first in the GUI program.
class DisplayLink {
public:
    // Throws std::bad_alloc when no signal bit is free.
    explicit DisplayLink(SystemProcess& process);
    DisplayLink();
    // The layer goes back to waiting on a bit of its own.
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

private:
    std::shared_ptr<SystemSignal> m_signal;
    boost::signals2::scoped_connection m_service;
};
