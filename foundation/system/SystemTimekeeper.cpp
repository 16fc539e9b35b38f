#include "SystemTimekeeper.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"

SystemTimekeeper::SystemTimekeeper(SystemProcess& process)
    : m_signal(process.createSignal())
    , m_connection(m_signal->connect([this] { collect(); }))
    , m_port(m_signal->getBit())
{
}

SystemTimekeeper::~SystemTimekeeper() = default;

std::shared_ptr<SystemTimer> SystemTimekeeper::createTimer(TimerListener* listener, uint32_t seconds,
                                                           uint32_t microseconds)
{
    return std::make_shared<SystemTimer>(*this, listener, seconds, microseconds);
}

void SystemTimekeeper::collect()
{
    // A request comes back under its timer's address; a timer takes its requests off the port
    // when it is destroyed, so each one names a live timer.
    while (const auto id = m_port.getReply())
        reinterpret_cast<SystemTimer*>(*id)->notify();
}
