#pragma once

// The signal word of the process: 32 bits that mark what has happened and not yet been served.
// Bits 16 to 31 are handed out by allocSignal; bit 12 is the Ctrl-C break, set when the process
// receives SIGINT (once installBreakHandler has run). Raising a bit wakes a wait that sleeps;
// a bit raised twice before it is taken is taken once.

#include <cstdint>

namespace platform {

constexpr int CTRL_C_BIT = 12;
constexpr uint32_t CTRL_C_MASK = uint32_t{1} << CTRL_C_BIT;
constexpr int FIRST_ALLOCATED_BIT = 16;

// A free bit of 16 to 31, not pending; -1 when every one is in use.
int allocSignal() noexcept;
// Gives a bit from allocSignal back and drops it from the pending bits.
void freeSignal(int bit) noexcept;

// Sets the bits and wakes the wait. Safe from any thread and from a signal handler.
void raiseSignals(uint32_t mask) noexcept;
// Gives the bits of mask the values they have in newValue; returns the word as it was before.
uint32_t setSignals(uint32_t newValue, uint32_t mask) noexcept;
// Takes the pending bits of mask out of the word and returns them.
uint32_t takeSignals(uint32_t mask) noexcept;
// As takeSignals, after taking in a Ctrl-C that has come but not yet reached the word (which
// a wait does otherwise). Never blocks.
uint32_t checkSignals(uint32_t mask) noexcept;
// The pending bits.
uint32_t pendingSignals() noexcept;

// From now on SIGINT sets the Ctrl-C bit instead of ending the program. Calling it again is
// harmless. Throws std::system_error when the handler cannot be installed.
void installBreakHandler();
// The same for SIGTERM, what a service manager sends: it breaks as Ctrl-C does. Throws
// std::system_error when the handler cannot be installed.
void installTerminateAsBreak();

} // namespace platform
