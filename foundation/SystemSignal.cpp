/*
 * Owns one platform signal bit, raises it, and runs the connected callbacks on notify.
 */
#include "SystemSignal.h"

#include "platform/Signals.h"

#include <new>

SystemSignal::SystemSignal()
    : m_bit(platform::allocSignal())
    , m_mask(0)
{
    if (m_bit < 0)
        throw std::bad_alloc();
    // Done after the check, since shifting by a negative count is undefined; bit 5 gives mask 32.
    m_mask = uint32_t{1} << m_bit;
}

SystemSignal::~SystemSignal()
{
    platform::freeSignal(m_bit);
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
