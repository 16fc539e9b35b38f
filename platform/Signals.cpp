#include "Signals.h"

#include "Posix.h"
#include "WaitSources.h"

#include <atomic>
#include <csignal>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<uint32_t> s_pending{0};
// The waits under way: only they need the wake descriptor, a wait about to begin sees the bits.
std::atomic<int> s_waiting{0};
uint32_t s_allocated = 0;

int makeEventDescriptor()
{
    const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    return fd;
}

// Raising writes here; the wait reads it back.
int wakeFd()
{
    static const int fd = makeEventDescriptor();
    return fd;
}

// Only the break handler (SIGINT, and SIGTERM where asked) writes here, so a wake-up through it
// is always a break.
int breakFd()
{
    static const int fd = makeEventDescriptor();
    return fd;
}

void signalDescriptor(int fd) noexcept
{
    const uint64_t one = 1;
    const int saved = errno;
    [[maybe_unused]] ssize_t written = ::write(fd, &one, sizeof one);
    errno = saved;
}

void drain(int fd)
{
    uint64_t count;
    retryOnInterrupt([&] { return ::read(fd, &count, sizeof count); });
}

extern "C" void onInterrupt(int)
{
    signalDescriptor(breakFd());
}

void breakOn(int signalNumber)
{
    wakeFd(); // both made before a handler can need them
    breakFd();
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(signalNumber, &action, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "sigaction");
}

} // namespace

int allocSignal() noexcept
{
    for (int bit = FIRST_ALLOCATED_BIT; bit < 32; ++bit) {
        const uint32_t mask = uint32_t{1} << bit;
        if ((s_allocated & mask) == 0) {
            s_allocated |= mask;
            s_pending.fetch_and(~mask);
            return bit;
        }
    }
    return -1;
}

void freeSignal(int bit) noexcept
{
    if (bit < FIRST_ALLOCATED_BIT || bit > 31)
        return;
    const uint32_t mask = uint32_t{1} << bit;
    s_allocated &= ~mask;
    s_pending.fetch_and(~mask);
}

void raiseSignals(uint32_t mask) noexcept
{
    // Sequentially consistent with the wait's count and its look at the bits: either the wait
    // sees the bit before it polls, or the raise sees the wait and wakes it.
    s_pending.fetch_or(mask);
    if (s_waiting.load() != 0)
        internal::wakeWait();
}

uint32_t setSignals(uint32_t newValue, uint32_t mask) noexcept
{
    uint32_t old = s_pending.load();
    while (!s_pending.compare_exchange_weak(old, (old & ~mask) | (newValue & mask))) {
    }
    return old;
}

uint32_t takeSignals(uint32_t mask) noexcept
{
    return s_pending.fetch_and(~mask) & mask;
}

uint32_t checkSignals(uint32_t mask) noexcept
{
    uint64_t count;
    if ((mask & CTRL_C_MASK) && retryOnInterrupt([&] { return ::read(breakFd(), &count, sizeof count); }) > 0)
        s_pending.fetch_or(CTRL_C_MASK);
    return takeSignals(mask);
}

uint32_t pendingSignals() noexcept
{
    return s_pending.load();
}

void installBreakHandler()
{
    breakOn(SIGINT);
}

void installTerminateAsBreak()
{
    breakOn(SIGTERM);
}

namespace internal {

int wakeDescriptor()
{
    return wakeFd();
}

int breakDescriptor()
{
    return breakFd();
}

void absorbWakeUps()
{
    drain(wakeFd());
}

void absorbBreak()
{
    drain(breakFd());
    s_pending.fetch_or(CTRL_C_MASK);
}

void wakeWait() noexcept
{
    signalDescriptor(wakeFd());
}

Waiting::Waiting() noexcept
{
    s_waiting.fetch_add(1);
}

Waiting::~Waiting()
{
    s_waiting.fetch_sub(1);
}

} // namespace internal

} // namespace platform
