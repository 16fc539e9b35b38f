/*
 * Ties one signal bit to its mask and callbacks: raise only sets the bit through the platform, and
 * the callbacks run later, when notify is called.
 */
#include "SystemSignal.h"

#include "bad_signal.h"
#include "platform/Signals.h"

#include <bit>
#include <new>

SystemSignal::SystemSignal()
    : m_bit(platform::allocSignal())
    , m_mask(0)
    , m_owned(true)
{
    if (m_bit < 0)
        throw std::bad_alloc();
    m_mask = uint32_t{1} << m_bit;
}

SystemSignal::SystemSignal(uint32_t bit)
    : m_bit(static_cast<int>(bit & 31))
    , m_mask(0)
    , m_owned(false)
{
    // The masked value stored above, 1 for a bit of 33, is never seen: the throw ends construction
    // before the shift, which would be undefined beyond 31.
    if (bit > 31)
        throw bad_signal();
    m_mask = uint32_t{1} << bit;
}

SystemSignal::~SystemSignal()
{
    if (m_owned)
        platform::freeSignal(m_bit);
}

uint32_t SystemSignal::bitOf(uint32_t mask)
{
    if (std::popcount(mask) != 1)
        throw bad_signal();
    return static_cast<uint32_t>(std::countr_zero(mask));
}

void SystemSignal::raise() const noexcept
{
    platform::raiseSignals(m_mask);
}

boost::signals2::connection SystemSignal::connect(std::function<void()> callback)
{
    return m_callbacks.connect(std::move(callback));
}

void SystemSignal::notify()
{
    m_callbacks();
}
