#pragma once

// One-shot timer requests on the monotonic clock. A request is sent to run for a delay; when the
// delay has passed, the wait hands it back to its port and raises the port's signal bit. The
// deadlines of every port are watched by the one wait of the process.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

namespace internal {
void expireDeadlines(std::chrono::steady_clock::time_point now);
}

class TimerPort {
public:
    using RequestId = uintptr_t;

    // Requests that finish come back here and raise the bit.
    explicit TimerPort(int bit) noexcept;
    // Running requests are dropped; nothing comes back for them.
    ~TimerPort();
    TimerPort(const TimerPort&) = delete;
    TimerPort& operator=(const TimerPort&) = delete;

    // Starts the request: it comes back after the delay. Throws std::bad_alloc.
    void send(RequestId id, std::chrono::microseconds delay);
    // True from send until the delay has passed.
    bool isRunning(RequestId id) const;
    // Stops the request if it runs and takes its replies off the port: it never comes back.
    void abort(RequestId id);
    // The next request that came back, in the order they finished; none when the port is empty.
    std::optional<RequestId> getReply();

private:
    friend void internal::expireDeadlines(std::chrono::steady_clock::time_point now);
    void reply(RequestId id);

    int m_bit;
    std::deque<RequestId> m_replies;
};

} // namespace platform
