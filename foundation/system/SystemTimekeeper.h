#pragma once

#include "platform/TimerPort.h"

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>

class SystemProcess;
class SystemSignal;
class SystemTimer;
class TimerListener;

// The process's timers: one signal whose bit the port of finished timer requests raises, and the
// collecting of those requests when it fires. Made on the first timer; every timer must be
// destroyed before it.
class SystemTimekeeper {
public:
    // Throws std::bad_alloc when no signal bit is free.
    explicit SystemTimekeeper(SystemProcess& process);
    ~SystemTimekeeper();
    SystemTimekeeper(const SystemTimekeeper&) = delete;
    SystemTimekeeper& operator=(const SystemTimekeeper&) = delete;

    // A timer on this keeper that does not run yet.
    std::shared_ptr<SystemTimer> createTimer(TimerListener* listener, uint32_t seconds, uint32_t microseconds);
    // Tells each timer whose request came back, in the order they came back.
    void collect();

    platform::TimerPort& getPort() noexcept { return m_port; }

private:
    std::shared_ptr<SystemSignal> m_signal;
    boost::signals2::scoped_connection m_connection;
    platform::TimerPort m_port;
};
