#include "DisplayService.h"

#include "ScreenState.h"

#include "platform/Posix.h"
#include "platform/Signals.h"
#include "platform/TimerPort.h"
#include "platform/Wait.h"
#include "platform/display/DisplayBackend.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ui {

namespace {

using Clock = std::chrono::steady_clock;

constexpr platform::TimerPort::RequestId DEADLINE_REQUEST = 1;

struct TimedWork {
    Clock::time_point deadline;
    std::function<void()> work;
    bool changesDisplay = true;
};

constexpr size_t LATENCY_LIMIT = 10000;

// Input events read and not yet shown by a present, and the times measured. An event counts as
// shown by the first present after damage that came after it; one that caused no damage by the
// time an input event of a later pass is read showed nothing and is not counted.
struct LatencyRecord {
    struct Unshown {
        Clock::time_point read;
        uint64_t pass = 0;
        bool damaged = false;
    };
    std::deque<Unshown> unshown;
    std::deque<std::chrono::microseconds> measured;
    uint64_t pass = 0;
    bool buttonHeld = false;

    void read(const display::RawEvent& event)
    {
        using Kind = display::RawEvent::Kind;
        const bool held = buttonHeld;
        if (event.kind == Kind::ButtonDown)
            buttonHeld = true;
        else if (event.kind == Kind::ButtonUp)
            buttonHeld = false;
        const bool counted = event.kind == Kind::ButtonDown || event.kind == Kind::ButtonUp || event.kind == Kind::Wheel
            || event.kind == Kind::KeyDown || (event.kind == Kind::Move && held);
        if (!counted)
            return;
        std::erase_if(unshown, [this](const Unshown& each) { return !each.damaged && each.pass < pass; });
        unshown.push_back({Clock::now(), pass, false});
    }
    void damaged()
    {
        for (Unshown& each : unshown)
            each.damaged = true;
    }
    void presented()
    {
        const Clock::time_point end = Clock::now();
        std::erase_if(unshown, [this, end](const Unshown& each) {
            if (!each.damaged)
                return false;
            measured.push_back(std::chrono::duration_cast<std::chrono::microseconds>(end - each.read));
            if (measured.size() > LATENCY_LIMIT)
                measured.pop_front();
            return true;
        });
    }
};

struct ServiceState {
    int attachedBit = -1;
    std::function<bool()> waitStep;
    std::function<bool()> hasArrivals;
    int ownBit = -1;
    display::DisplayBackend* backend = nullptr;
    int boundDescriptor = -1;
    RawEventHandler handler;
    RawEventHandler engine;
    bool serving = false;

    bool manualTime = false;
    Clock::time_point manualNow{};
    std::map<uint64_t, TimedWork> work;
    std::map<uint64_t, std::function<void()>> beforePresent;
    uint64_t nextWorkId = 1;
    std::unique_ptr<platform::TimerPort> timer;
    int timerBit = -1;
    LatencyRecord latency;
    Clock::time_point lastPresent{};
    // When the run of presents that the last one belongs to began: presents each of whose
    // drawing came within an interval of the present before.
    Clock::time_point runSince{};
    // The work that brings the service back when a present waits for its interval; 0 for none.
    uint64_t presentWake = 0;
    // Something was drawn or put off to the present since the service last looked.
    bool drew = false;
    // When the service saw the first drawing not yet presented.
    std::optional<Clock::time_point> drawingSince;
};

ServiceState& service()
{
    static ServiceState s_service;
    return s_service;
}

Clock::time_point now()
{
    const ServiceState& state = service();
    return state.manualTime ? state.manualNow : Clock::now();
}

uint32_t bitMask(int bit) noexcept
{
    return bit < 0 ? 0 : uint32_t{1} << bit;
}

// The backend's descriptor raises the service's current bit.
void bindBackendDescriptor()
{
    ServiceState& state = service();
    if (state.boundDescriptor >= 0)
        platform::unbindDescriptor(state.boundDescriptor);
    state.boundDescriptor = state.backend ? state.backend->eventDescriptor() : -1;
    const int bit = displaySignalBit();
    if (state.boundDescriptor >= 0 && bit >= 0)
        platform::bindDescriptor(state.boundDescriptor, bit);
}

// Real time: one timer request on the service's bit, for the earliest deadline.
void armDeadline()
{
    ServiceState& state = service();
    if (state.manualTime || state.work.empty()) {
        if (state.timer)
            state.timer->abort(DEADLINE_REQUEST);
        return;
    }
    const int bit = displaySignalBit();
    if (bit < 0)
        return;
    if (!state.timer || state.timerBit != bit) {
        state.timer = std::make_unique<platform::TimerPort>(bit);
        state.timerBit = bit;
    }
    Clock::time_point earliest = state.work.begin()->second.deadline;
    for (const auto& [id, each] : state.work)
        earliest = std::min(earliest, each.deadline);
    state.timer->abort(DEADLINE_REQUEST);
    state.timer->send(DEADLINE_REQUEST,
        std::max(std::chrono::microseconds{0},
            std::chrono::duration_cast<std::chrono::microseconds>(earliest - Clock::now())));
}

// Runs the work whose deadline has passed, earliest first; work scheduled meanwhile waits for
// the next pass, so work that schedules itself again cannot hold the pass.
void runDueWork()
{
    ServiceState& state = service();
    if (state.timer)
        while (state.timer->getReply()) { }
    const Clock::time_point time = now();
    const uint64_t firstNew = state.nextWorkId;
    for (;;) {
        auto due = state.work.end();
        for (auto each = state.work.begin(); each != state.work.end() && each->first < firstNew; ++each)
            if (each->second.deadline <= time && (due == state.work.end() || each->second.deadline < due->second.deadline))
                due = each;
        if (due == state.work.end())
            return;
        const std::function<void()> work = std::move(due->second.work);
        state.work.erase(due);
        work();
    }
}

// Drawing asked for meanwhile goes on in this pass as well: it is shown by the present after it.
void runBeforePresent()
{
    ServiceState& state = service();
    while (!state.beforePresent.empty()) {
        const auto first = state.beforePresent.begin();
        const std::function<void()> work = std::move(first->second);
        state.beforePresent.erase(first);
        work();
    }
}

void readEvents()
{
    ServiceState& state = service();
    if (!state.backend)
        return;
    state.backend->pump();
    display::RawEvent event;
    while (state.backend && state.backend->nextEvent(event)) {
        state.latency.read(event);
        if (const RawEventHandler& handler = state.handler ? state.handler : state.engine)
            handler(event);
    }
}

// Whether the drawing not yet presented begins a run of presents: it came an interval or more
// after the last present, or before the display's first (or none was seen).
bool beginsRun(const ServiceState& state, std::chrono::microseconds interval)
{
    return state.lastPresent == Clock::time_point{} || !state.drawingSince
        || *state.drawingSince >= state.lastPresent + interval;
}

// Whether anything is left to read that may draw more: the display's events, or the program's
// other input the wait watches.
bool hasArrivals(const ServiceState& state)
{
    const int descriptor = state.backend->eventDescriptor();
    return state.backend->hasQueuedEvents() || (descriptor >= 0 && platform::isReadable(descriptor))
        || (state.hasArrivals && state.hasArrivals());
}

// Whether the screens may be presented now. Drawing is shown as soon as nothing is left to read,
// since what comes next would be drawn over it (the service comes back once it has been read),
// and at the latest an interval after it began. Drawing that goes on back to back, a run of
// presents an interval long already (a drag, a storm of views), keeps the pace of one present
// an interval. Until then the damage waits, and the service comes back for it when it is due.
bool presentIsDue(ServiceState& state)
{
    const auto interval = state.backend->presentInterval();
    if (interval.count() <= 0)
        return true;
    const Clock::time_point time = now();
    if (std::exchange(state.drew, false) && !state.drawingSince)
        state.drawingSince = time;
    if (!state.drawingSince)
        return true;
    const bool paced = !beginsRun(state, interval) && state.lastPresent - state.runSince >= interval;
    const Clock::time_point due = paced ? state.lastPresent + interval : *state.drawingSince + interval;
    if (time >= due || (!paced && !hasArrivals(state)))
        return true;
    if (!paced)
        requestDisplayService();
    if (state.presentWake == 0 && (detail::screensHaveDamage() || !state.beforePresent.empty()))
        state.presentWake = scheduleDisplayWork(std::chrono::ceil<std::chrono::milliseconds>(due - time),
                                                [] { service().presentWake = 0; });
    return false;
}

struct ServingGuard {
    ServingGuard() { service().serving = true; }
    ~ServingGuard() { service().serving = false; }
};

} // namespace

void attachWait(int bit, std::function<bool()> waitStep, std::function<bool()> hasArrivals)
{
    ServiceState& state = service();
    state.attachedBit = bit;
    state.waitStep = std::move(waitStep);
    state.hasArrivals = std::move(hasArrivals);
    if (state.ownBit >= 0) {
        platform::freeSignal(state.ownBit);
        state.ownBit = -1;
    }
    bindBackendDescriptor();
    armDeadline();
    requestDisplayService();
}

void detachWait()
{
    ServiceState& state = service();
    state.attachedBit = -1;
    state.waitStep = nullptr;
    state.hasArrivals = nullptr;
    bindBackendDescriptor();
    armDeadline();
    requestDisplayService();
}

int displaySignalBit() noexcept
{
    ServiceState& state = service();
    if (state.attachedBit >= 0)
        return state.attachedBit;
    if (state.ownBit < 0)
        state.ownBit = platform::allocSignal();
    return state.ownBit;
}

void requestDisplayService() noexcept
{
    platform::raiseSignals(bitMask(displaySignalBit()));
}

void serviceDisplay()
{
    ServiceState& state = service();
    if (state.serving)
        return;
    const ServingGuard guard;
    ++state.latency.pass;
    readEvents();
    runDueWork();
    if (!state.backend) {
        runBeforePresent();
    } else {
        if (presentIsDue(state)) {
            runBeforePresent();
            const bool begins = beginsRun(state, state.backend->presentInterval());
            if (detail::presentScreens(*state.backend)) {
                state.latency.presented();
                state.lastPresent = now();
                if (begins)
                    state.runSince = state.lastPresent;
            }
            state.drew = false;
            state.drawingSince.reset();
        }
        state.backend->pump();
        if (state.backend->hasQueuedEvents())
            requestDisplayService();
    }
    armDeadline();
}

bool waitDisplayStep()
{
    ServiceState& state = service();
    if (state.waitStep)
        return state.waitStep();
    if (platform::waitSignals(bitMask(displaySignalBit())) != 0)
        serviceDisplay();
    return true;
}

RawEventHandler setRawEventHandler(RawEventHandler handler)
{
    RawEventHandler replaced = std::move(service().handler);
    service().handler = std::move(handler);
    return replaced;
}

uint64_t scheduleDisplayWork(std::chrono::milliseconds delay, std::function<void()> work, bool changesDisplay)
{
    ServiceState& state = service();
    const uint64_t id = state.nextWorkId++;
    state.work.emplace(id, TimedWork{now() + delay, std::move(work), changesDisplay});
    armDeadline();
    return id;
}

uint64_t scheduleBeforePresent(std::function<void()> work)
{
    ServiceState& state = service();
    const uint64_t id = state.nextWorkId++;
    state.beforePresent.emplace(id, std::move(work));
    state.drew = true;
    requestDisplayService();
    return id;
}

void cancelDisplayWork(uint64_t id) noexcept
{
    service().work.erase(id);
    service().beforePresent.erase(id);
}

bool isDisplaySettled(std::chrono::milliseconds horizon)
{
    const ServiceState& state = service();
    if (detail::screensHaveDamage() || !state.beforePresent.empty()
        || (state.backend && state.backend->hasQueuedEvents()))
        return false;
    const Clock::time_point limit = now() + horizon;
    return std::none_of(state.work.begin(), state.work.end(),
        [limit](const auto& each) { return each.second.changesDisplay && each.second.deadline <= limit; });
}

std::vector<std::chrono::microseconds> inputLatencies()
{
    const auto& measured = service().latency.measured;
    return {measured.begin(), measured.end()};
}

void setManualDisplayTime(bool manual)
{
    ServiceState& state = service();
    state.manualTime = manual;
    state.manualNow = Clock::now();
    armDeadline();
}

void advanceDisplayTime(std::chrono::milliseconds step)
{
    service().manualNow += step;
    requestDisplayService();
}

void detail::noteDamage() noexcept
{
    ServiceState& state = service();
    state.latency.damaged();
    state.drew = true;
}

void detail::setInputEngine(RawEventHandler engine)
{
    service().engine = std::move(engine);
}

void detail::useDisplayBackend(display::DisplayBackend* backend)
{
    ServiceState& state = service();
    if (state.backend && state.backend != backend)
        state.backend->setWakeUp(nullptr);
    // Another display has presented nothing yet: its first present is not held back.
    if (state.backend != backend)
        state.lastPresent = {};
    state.backend = backend;
    if (backend)
        backend->setWakeUp([] { requestDisplayService(); });
    bindBackendDescriptor();
}

display::DisplayBackend* detail::displayBackend()
{
    return service().backend;
}

} // namespace ui
