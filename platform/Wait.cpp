#include "Wait.h"

#include "Posix.h"
#include "Signals.h"
#include "WaitSources.h"

#include <algorithm>
#include <optional>
#include <poll.h>
#include <vector>

namespace platform {

namespace {

using internal::Clock;

struct Binding {
    int fd;
    int bit;
    bool held = false;
};

std::vector<Binding> s_bindings;
std::vector<Binding> s_writeWatches;

constexpr short READABLE = POLLIN | POLLHUP | POLLERR | POLLNVAL;
constexpr short WRITABLE = POLLOUT | POLLHUP | POLLERR | POLLNVAL;
constexpr size_t WAKE_SLOT = 0;
constexpr size_t BREAK_SLOT = 1;

uint32_t maskOf(int bit)
{
    return uint32_t{1} << bit;
}

// The entries of the poll and the bits of its bound descriptors, kept from one pass to the next:
// the wait runs on every wake-up of the loop, and never inside itself.
struct PollEntries {
    std::vector<pollfd> fds;
    std::vector<int> bits;
};

PollEntries& pollEntries()
{
    thread_local PollEntries entries;
    return entries;
}

// One pass of poll: slot 0 the wake descriptor, slot 1 the break, then the bound descriptors
// and write watches whose bits are waited for and not yet pending, then the descriptors of the
// read set.
class PollSet {
public:
    PollSet(uint32_t mask, const DescriptorSet* readSet)
        : m_fds(pollEntries().fds)
        , m_bits(pollEntries().bits)
    {
        m_fds.clear();
        m_bits.clear();
        const int end = readSet ? readSet->end() : 0;
        add(internal::wakeDescriptor());
        add(internal::breakDescriptor());
        const uint32_t pending = pendingSignals();
        for (const Binding& binding : s_bindings)
            if ((mask & maskOf(binding.bit) & ~pending) != 0)
                addBound(binding, POLLIN);
        for (const Binding& watch : s_writeWatches)
            if ((mask & maskOf(watch.bit) & ~pending) != 0)
                addBound(watch, POLLOUT);
        m_firstSocket = m_fds.size();
        for (int fd = 0; fd < end; ++fd)
            if (readSet->contains(fd))
                add(fd);
    }

    int poll(int timeoutMs)
    {
        return ::poll(m_fds.data(), m_fds.size(), timeoutMs);
    }

    // Takes the wake-ups and the break into the signal word and raises the bits of the bound
    // descriptors that are ready.
    void raiseArrivals() const
    {
        if (m_fds[WAKE_SLOT].revents & READABLE)
            internal::absorbWakeUps();
        if (m_fds[BREAK_SLOT].revents & READABLE)
            internal::absorbBreak();
        for (size_t i = 0; i < m_bits.size(); ++i) {
            const pollfd& entry = m_fds[BREAK_SLOT + 1 + i];
            if (entry.revents & (entry.events == POLLOUT ? WRITABLE : READABLE))
                setSignals(~uint32_t{0}, maskOf(m_bits[i]));
        }
    }

    // Whether the break or a descriptor watched for reading is ready.
    bool anyReadable() const
    {
        return std::any_of(m_fds.begin() + static_cast<long>(BREAK_SLOT), m_fds.end(),
                           [](const pollfd& fd) { return fd.events != POLLOUT && (fd.revents & READABLE); });
    }

    int countReady() const
    {
        return static_cast<int>(std::count_if(m_fds.begin() + static_cast<long>(m_firstSocket), m_fds.end(),
                                              [](const pollfd& fd) { return fd.revents & READABLE; }));
    }

    // Makes the set hold exactly the readable descriptors.
    void leaveReady(DescriptorSet& readSet) const
    {
        readSet.clear();
        for (size_t i = m_firstSocket; i < m_fds.size(); ++i)
            if (m_fds[i].revents & READABLE)
                readSet.add(m_fds[i].fd);
    }

private:
    void add(int fd, short events = POLLIN) { m_fds.push_back(pollfd{fd, events, 0}); }
    void addBound(const Binding& binding, short events)
    {
        add(binding.fd, events);
        m_bits.push_back(binding.bit);
    }

    std::vector<pollfd>& m_fds;
    std::vector<int>& m_bits;
    size_t m_firstSocket = 0;
};

// The bound descriptors whose owners hold what they read are ready without a poll.
void raiseHeld(uint32_t mask)
{
    for (const Binding& binding : s_bindings)
        if (binding.held && (mask & maskOf(binding.bit)) != 0)
            setSignals(~uint32_t{0}, maskOf(binding.bit));
}

bool breakFails(uint32_t mask, const DescriptorSet* readSet)
{
    return readSet && (pendingSignals() & CTRL_C_MASK) && !(mask & CTRL_C_MASK);
}

// Milliseconds until the earlier of the end of the wait and the next timer deadline, rounded
// up so that a deadline is never polled for before it has passed; -1 for no end at all.
int pollTimeout(std::optional<Clock::time_point> end)
{
    auto wakeAt = internal::nextDeadline();
    if (end && (!wakeAt || *end < *wakeAt))
        wakeAt = end;
    if (!wakeAt)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeAt - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// The wait shared by both forms; readSet is null for the signal-only wait.
int waitFor(uint32_t mask, DescriptorSet* readSet, std::optional<Clock::time_point> end, uint32_t& signals)
{
    // The set watched stays as it came while readSet is made the ready ones; kept from one wait
    // to the next, so that copying it allocates nothing.
    thread_local DescriptorSet watched;
    if (readSet)
        watched = *readSet;
    for (;;) {
        // A raise from the look at the bits until the poll returns wakes the poll; later ones,
        // such as the timers' just below, are seen by the looks that follow without one.
        std::optional<internal::Waiting> waiting(std::in_place);
        raiseHeld(mask);
        const bool due = (pendingSignals() & mask) || breakFails(mask, readSet);
        const int timeout = due ? 0 : pollTimeout(end);
        // What waits to ride with a next send goes now, since none comes before this sleep; a
        // channel that closes meanwhile is then no longer polled.
        if (timeout != 0)
            internal::sendRidingPackets();
        PollSet pollSet(mask, readSet ? &watched : nullptr);
        const int polled = pollSet.poll(timeout);
        waiting.reset();
        if (polled < 0 && errno != EINTR)
            return -1;
        const auto now = Clock::now();
        if (polled > 0)
            pollSet.raiseArrivals();
        internal::expireDeadlines(now);
        internal::reapChildren();
        if (breakFails(mask, readSet)) {
            errno = EINTR;
            return -1;
        }
        const int ready = readSet && polled > 0 ? pollSet.countReady() : 0;
        const bool timedOut = end && now >= *end;
        if ((pendingSignals() & mask) || ready > 0 || timedOut) {
            if (readSet)
                pollSet.leaveReady(*readSet);
            signals = takeSignals(mask);
            return ready;
        }
    }
}

} // namespace

void bindDescriptor(int fd, int bit)
{
    unbindDescriptor(fd);
    s_bindings.push_back(Binding{fd, bit});
}

void unbindDescriptor(int fd)
{
    std::erase_if(s_bindings, [fd](const Binding& binding) { return binding.fd == fd; });
}

void markHeld(int fd, bool held) noexcept
{
    for (Binding& binding : s_bindings)
        if (binding.fd == fd)
            binding.held = held;
}

void watchWritable(int fd, int bit)
{
    unwatchWritable(fd);
    s_writeWatches.push_back(Binding{fd, bit});
}

void unwatchWritable(int fd)
{
    std::erase_if(s_writeWatches, [fd](const Binding& watch) { return watch.fd == fd; });
}

int waitSelect(DescriptorSet& readSet, std::chrono::milliseconds timeout, uint32_t& signals)
{
    return waitFor(signals, &readSet, Clock::now() + timeout, signals);
}

bool hasArrivals(uint32_t mask, const DescriptorSet& readSet)
{
    if (pendingSignals() & mask)
        return true;
    PollSet pollSet(mask, &readSet);
    return pollSet.poll(0) > 0 && pollSet.anyReadable();
}

uint32_t waitSignals(uint32_t mask)
{
    if (mask == 0)
        return 0;
    uint32_t signals = 0;
    waitFor(mask, nullptr, std::nullopt, signals);
    return signals;
}

} // namespace platform
