#pragma once

#include "platform/TimerPort.h"

#include <chrono>
#include <cstdint>

class SystemTimekeeper;
class TimerListener;

// A one-shot timer: started, it tells its listener once after its delay, from the wait loop.
// Destroyed, it never tells anything again, also when its delay has already passed.
class SystemTimer {
public:
    // The listener may be null: the timer then expires silently.
    SystemTimer(SystemTimekeeper& keeper, TimerListener* listener, uint32_t seconds, uint32_t microseconds);
    ~SystemTimer();
    SystemTimer(const SystemTimer&) = delete;
    SystemTimer& operator=(const SystemTimer&) = delete;

    // Runs the delay given at creation; does nothing while the timer runs (the running delay is
    // neither restarted nor extended).
    void start();
    // Calls the listener, when there is one.
    void notify();

private:
    platform::TimerPort::RequestId requestId() const noexcept;

    SystemTimekeeper& m_keeper;
    TimerListener* m_listener;
    std::chrono::microseconds m_delay;
};
