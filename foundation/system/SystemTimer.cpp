/*
 * Runs a one-shot delay as a request on the keeper's port, with the timer's own address as request
 * id, so that the keeper can turn a reply back into the timer to notify.
 */
#include "SystemTimer.h"

#include "foundation/system/SystemTimekeeper.h"
#include "foundation/system/TimerListener.h"

SystemTimer::SystemTimer(SystemTimekeeper& keeper, TimerListener* listener, uint32_t seconds,
                         uint32_t microseconds)
    : m_keeper(keeper)
    , m_listener(listener)
    , m_delay(std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds))
{
}

SystemTimer::~SystemTimer()
{
    // Without this a reply could still arrive under the address of a destroyed timer.
    m_keeper.getPort().abort(requestId());
}

void SystemTimer::start()
{
    if (!m_keeper.getPort().isRunning(requestId()))
        m_keeper.getPort().send(requestId(), m_delay);
}

void SystemTimer::notify()
{
    if (m_listener)
        m_listener->timerExpired(*this);
}

platform::TimerPort::RequestId SystemTimer::requestId() const noexcept
{
    return reinterpret_cast<platform::TimerPort::RequestId>(this);
}
