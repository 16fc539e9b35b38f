#pragma once

// The display service: one signal bit of the process whose service reads what the display sent
// and hands it to the input engine, runs timed work that is due, composes and presents the
// screens' damage, then reads the display again and raises its bit once more while events are
// queued (a present may read events that no descriptor shows). Damage, an injected event and
// timed work raise the bit. The program's wait gives the layer the bit and the step its modal
// loops wait with; without that the layer takes a bit of its own and waits for it alone.

#include "platform/display/RawEvent.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace display {
class DisplayBackend;
}

namespace ui {

// From now on the service runs on bit (the program's wait serves it) and modal loops of the
// layer wait with waitStep, which returns false when the program ends; hasArrivals (none:
// nothing) tells whether the wait has input other than the display's left to read, which a
// present waits for.
void attachWait(int bit, std::function<bool()> waitStep, std::function<bool()> hasArrivals = nullptr);
// Back to a bit of the layer's own.
void detachWait();
// The service's bit: the attached one, else the layer's own (taken when first asked for); -1
// when no bit is free.
int displaySignalBit() noexcept;
// Raises the service's bit.
void requestDisplayService() noexcept;
// One pass of the service; does nothing when called from within a pass.
void serviceDisplay();
// One step of a modal loop of the layer: the attached wait step, else a wait for the service's
// bit and a pass. False when the program ends.
bool waitDisplayStep();

// Where the events of the display go (none: to the input engine, else they are dropped); returns
// the one replaced.
using RawEventHandler = std::function<void(const display::RawEvent&)>;
RawEventHandler setRawEventHandler(RawEventHandler handler);

// Work the service runs once the delay has passed; an id for cancelDisplayWork. Work that
// changes nothing shown (the active gadget's ticks) does not keep the display from settling.
// Throws std::bad_alloc.
uint64_t scheduleDisplayWork(std::chrono::milliseconds delay, std::function<void()> work, bool changesDisplay = true);
// Drawing put off to the service's next present, run in that pass just before it, so that the
// changes until then cost one drawing and what it draws shows in that present (without a
// screen, at the next pass). The same ids as above: cancelDisplayWork takes it back. Throws
// std::bad_alloc.
uint64_t scheduleBeforePresent(std::function<void()> work);
// The work does not run; unknown ids are ignored.
void cancelDisplayWork(uint64_t id) noexcept;

// Whether nothing is left for the display: no screen has damage to present, no drawing waits
// for the present, no event of the display waits and no work that changes the display is due
// within the horizon.
bool isDisplaySettled(std::chrono::milliseconds horizon);
// The times from each input event the service read (a press, a release, the wheel, a key, a
// move with a button held) to the end of the first present after it, oldest first; the most
// recent 10000. An event that drew nothing before the next input is not counted.
std::vector<std::chrono::microseconds> inputLatencies();

// For tests: time stands still for the service until advanced by hand (true), or runs (false).
void setManualDisplayTime(bool manual);
// Moves the standing time on and asks for a pass.
void advanceDisplayTime(std::chrono::milliseconds step);

namespace detail {
// Something was drawn that the next present shows.
void noteDamage() noexcept;
// The input engine, which takes the display's events while no other handler is set.
void setInputEngine(RawEventHandler engine);
// The screens' backend: the service reads its events, is woken by it and waits on its descriptor
// (null: none any more, after the last screen closed).
void useDisplayBackend(display::DisplayBackend* backend);
// The backend in use; null while no screen is shown.
display::DisplayBackend* displayBackend();
} // namespace detail

} // namespace ui
