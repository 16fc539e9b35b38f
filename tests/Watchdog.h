#pragma once

#include <csignal>
#include <unistd.h>

// Ends the test process when a test hangs, so a stuck wait fails in seconds instead of hanging
// the suite, and says so on the standard error; the programs the test started (its process group,
// which it leads from the first watchdog on) are ended with it, since their owners' destructors
// never run. One per test (a fixture member); destroying it disarms the alarm.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds = 10)
    {
        ::setpgid(0, 0);
        ::signal(SIGALRM, &Watchdog::expired);
        ::alarm(seconds);
    }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    // Only what a signal handler may do: write the line, then end as the alarm would have.
    static void expired(int)
    {
        static const char LINE[] = "\nWatchdog: the test hung and is ended\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, LINE, sizeof LINE - 1);
        if (::getpgrp() == ::getpid()) {
            ::signal(SIGTERM, SIG_IGN);
            ::kill(0, SIGTERM);
        }
        ::signal(SIGALRM, SIG_DFL);
        ::raise(SIGALRM);
    }
};
