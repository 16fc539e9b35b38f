#pragma once

class SystemTimer;

// Told by the wait loop that a timer's delay has passed.
class TimerListener {
public:
    virtual ~TimerListener() = default;
    virtual void timerExpired(SystemTimer& timer) = 0;
};
