#pragma once

#include "platform/TimerPort.h"

#include <cstdint>
#include <memory>
#include <vector>

class SystemSignal;

namespace robot {

// The robot's one process object. The robot waits on signals alone: a message from the server
// and a Ctrl-C from the shell each arrive as a signal bit, and one step of the loop fires the
// signals that arrived, in the order they were registered. Signals are only ever added, and each
// lives as long as the process. The dispatch state lives here, not in the call, so that a
// callback may run a nested loop that first serves what the outer step has not served yet.
class SystemProcess {
public:
    // The program's process, made on first use. Throws std::bad_alloc when its timer cannot be
    // had; the next call tries again.
    static SystemProcess& instance();

    // A process of its own (tests). From now on Ctrl-C raises its bit instead of ending the
    // program. Throws std::bad_alloc when no bit is left for the timer.
    SystemProcess();
    ~SystemProcess();
    SystemProcess(const SystemProcess&) = delete;
    SystemProcess& operator=(const SystemProcess&) = delete;

    // A new signal on a free bit, registered. Throws std::bad_alloc when no bit is free,
    // registering nothing.
    std::shared_ptr<SystemSignal> createSignal();
    // A new signal that fires when Ctrl-C arrives (and when it is raised itself), registered.
    // When two watch Ctrl-C, only the one registered first fires for it. Throws std::bad_alloc.
    std::shared_ptr<SystemSignal> createBreakSignal();

    // One step of the loop: returns at once when done; waits when nothing is left over from the
    // last wait (never when nothing is registered); then fires each signal whose bits arrived,
    // once, clearing its bits before its callbacks run. A callback's exception passes out and
    // leaves the bits not yet served for the next step.
    void wait();

    bool isDone() const noexcept { return m_done; }
    // For good: every loop ends at its next test. Signals already arrived in this step still fire.
    void setDone() noexcept { m_done = true; }

    // Sleeps for the seconds, firing nothing: true when the time ran out, false when Ctrl-C cut
    // it short (that Ctrl-C is taken, and fires no signal). A Ctrl-C already pending ends it at once.
    bool sleep(uint32_t seconds);

private:
    struct Registration {
        uint32_t mask;
        std::shared_ptr<SystemSignal> signal;
    };

    // The most steps in a row served from bits already raised, without a look at the rest.
    static constexpr int STEPS_WITHOUT_LOOK = 32;

    std::shared_ptr<SystemSignal> enlist(uint32_t extraMask);
    // The bits of the next step: those raised already, else those the wait brings.
    uint32_t arrivals();

    std::vector<Registration> m_signals;
    uint32_t m_waitMask = 0;
    uint32_t m_received = 0;
    int m_stepsUnlooked = 0;
    int m_timerBit;
    std::unique_ptr<platform::TimerPort> m_timer;
    bool m_done = false;
};

} // namespace robot
