#include "SystemProcess.h"

#include "foundation/system/SystemSignal.h"
#include "platform/Signals.h"
#include "platform/Wait.h"

#include <chrono>
#include <new>

namespace robot {

namespace {

// The one request of the sleep timer.
constexpr platform::TimerPort::RequestId SLEEP_REQUEST = 1;

} // namespace

SystemProcess& SystemProcess::instance()
{
    static SystemProcess process;
    return process;
}

SystemProcess::SystemProcess()
    : m_timerBit(platform::allocSignal())
{
    if (m_timerBit < 0)
        throw std::bad_alloc();
    m_timer = std::make_unique<platform::TimerPort>(m_timerBit);
    platform::installBreakHandler();
}

SystemProcess::~SystemProcess()
{
    m_signals.clear();
    m_timer.reset();
    platform::freeSignal(m_timerBit);
}

std::shared_ptr<SystemSignal> SystemProcess::createSignal()
{
    return enlist(0);
}

// The break signal's own bit is kept too, so that raising it fires it as Ctrl-C does.
std::shared_ptr<SystemSignal> SystemProcess::createBreakSignal()
{
    return enlist(platform::CTRL_C_MASK);
}

std::shared_ptr<SystemSignal> SystemProcess::enlist(uint32_t extraMask)
{
    auto signal = std::make_shared<SystemSignal>();
    const uint32_t mask = signal->getMask() | extraMask;
    m_signals.push_back(Registration{mask, signal});
    m_waitMask |= mask;
    return signal;
}

void SystemProcess::wait()
{
    if (m_done)
        return;
    if (m_received == 0)
        m_received = arrivals();
    // By index and by copy: a callback may register a signal, or serve bits in a nested step.
    for (size_t i = 0; i < m_signals.size(); ++i) {
        const Registration registration = m_signals[i];
        if ((m_received & registration.mask) == 0)
            continue;
        m_received &= ~registration.mask;
        registration.signal->notify();
    }
}

// Bits already raised are served without a poll: a step that answers a document raises its signal
// for the next one, and a poll would find nothing new but cost a system call each time. Every so
// many such steps the wait looks anyway, so that Ctrl-C and the descriptors are never put off long.
uint32_t SystemProcess::arrivals()
{
    if (m_stepsUnlooked < STEPS_WITHOUT_LOOK) {
        if (const uint32_t raised = platform::takeSignals(m_waitMask)) {
            ++m_stepsUnlooked;
            return raised;
        }
    }
    m_stepsUnlooked = 0;
    return platform::waitSignals(m_waitMask);
}

bool SystemProcess::sleep(uint32_t seconds)
{
    const uint32_t timerMask = uint32_t{1} << m_timerBit;
    m_timer->send(SLEEP_REQUEST, std::chrono::seconds(seconds));
    for (;;) {
        const uint32_t got = platform::waitSignals(timerMask | platform::CTRL_C_MASK);
        if (got & platform::CTRL_C_MASK) {
            m_timer->abort(SLEEP_REQUEST);
            return false;
        }
        if ((got & timerMask) && m_timer->getReply())
            return true;
    }
}

} // namespace robot
