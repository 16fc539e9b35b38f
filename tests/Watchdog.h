#pragma once

#include <unistd.h>

// Ends the test process when a test hangs, so a stuck wait fails in seconds instead of hanging
// the suite. One per test (a fixture member); destroying it disarms the alarm.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds = 10) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
