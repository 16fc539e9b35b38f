#pragma once

// What the wait collects from the other parts of the layer after each wake-up, and what they
// send before it sleeps. Internal to the platform layer.

#include <chrono>
#include <optional>

namespace platform::internal {

using Clock = std::chrono::steady_clock;

// Signals: the descriptors that wake the wait, and taking what they carry into the signal word.
int wakeDescriptor();
int breakDescriptor();
void absorbWakeUps();
void absorbBreak();
// Makes the wait wake up; async-signal-safe.
void wakeWait() noexcept;
// Held by a wait from before it looks at the signal bits until its poll returns: raising a bit
// writes the wake descriptor only while a wait may sleep without having seen it.
struct Waiting {
    Waiting() noexcept;
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// Timers: the earliest deadline, and handing back every request whose deadline has passed.
std::optional<Clock::time_point> nextDeadline();
void expireDeadlines(Clock::time_point now);

// Started programs: collects those that have ended, without blocking.
void reapChildren();

// Port channels: sends the packets that wait to ride with a channel's next send, before the
// wait sleeps.
void sendRidingPackets();

} // namespace platform::internal
