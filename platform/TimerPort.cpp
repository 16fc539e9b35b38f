/*
 * Keeps the running requests of all ports in one map sorted by deadline. send adds an entry,
 * expireDeadlines moves the due ones to their port's reply queue and raises its bit, and getReply
 * takes them off one by one. A request counts as running until expireDeadlines is called, even
 * when its time has passed.
 */
#include "TimerPort.h"

#include "Signals.h"
#include "WaitSources.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

using internal::Clock;

struct Deadline {
    TimerPort* port;
    TimerPort::RequestId id;
};

// Equal deadlines keep the order in which they were sent.
std::multimap<Clock::time_point, Deadline> s_deadlines;

template <typename Predicate>
void dropDeadlines(Predicate matches)
{
    std::erase_if(s_deadlines, [&](const auto& entry) { return matches(entry.second); });
}

} // namespace

TimerPort::TimerPort(int bit) noexcept
    : m_bit(bit)
{
}

TimerPort::~TimerPort()
{
    // The entries hold a bare pointer to the port, which expireDeadlines would follow after the
    // port is gone.
    dropDeadlines([this](const Deadline& deadline) { return deadline.port == this; });
}

void TimerPort::send(RequestId id, std::chrono::microseconds delay)
{
    s_deadlines.emplace(Clock::now() + delay, Deadline{this, id});
}

bool TimerPort::isRunning(RequestId id) const
{
    return std::any_of(s_deadlines.begin(), s_deadlines.end(), [&](const auto& entry) {
        return entry.second.port == this && entry.second.id == id;
    });
}

void TimerPort::abort(RequestId id)
{
    // An id sent twice has two entries, and both go. The signal bit stays as it is, so the owner
    // may wake to an empty port.
    dropDeadlines([&](const Deadline& deadline) { return deadline.port == this && deadline.id == id; });
    std::erase(m_replies, id);
}

std::optional<TimerPort::RequestId> TimerPort::getReply()
{
    if (m_replies.empty())
        return std::nullopt;
    const RequestId id = m_replies.front();
    m_replies.pop_front();
    return id;
}

void TimerPort::reply(RequestId id)
{
    m_replies.push_back(id);
    raiseSignals(uint32_t{1} << m_bit);
}

namespace internal {

std::optional<Clock::time_point> nextDeadline()
{
    if (s_deadlines.empty())
        return std::nullopt;
    return s_deadlines.begin()->first;
}

void expireDeadlines(Clock::time_point now)
{
    while (!s_deadlines.empty() && s_deadlines.begin()->first <= now) {
        // Copied out, because erasing the entry ends any reference into it.
        const Deadline deadline = s_deadlines.begin()->second;
        s_deadlines.erase(s_deadlines.begin());
        deadline.port->reply(deadline.id);
    }
}

} // namespace internal

} // namespace platform
