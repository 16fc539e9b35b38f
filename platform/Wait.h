#pragma once

// The one blocking wait of the process, over poll(). It watches the signal word, the descriptors
// bound to signal bits, the timer deadlines and, for the socket wait, a set of descriptors.
// It takes out of the signal word only the bits it returns; every other bit stays pending.
// Before it sleeps, it sends the port packets that wait to ride with a next send.

#include "DescriptorSet.h"

#include <chrono>
#include <cstdint>

namespace platform {

// While the descriptor is readable (or hung up, or in error), the bit is raised whenever a wait
// that includes the bit looks at it. A descriptor is bound to one bit; binding again replaces.
// Throws std::bad_alloc.
void bindDescriptor(int fd, int bit);
// The descriptor no longer raises anything; unknown descriptors are ignored.
void unbindDescriptor(int fd);
// While marked, a bound descriptor raises its bit as a readable one does, for what its owner has
// read and still holds (the parts of a bundle); unknown descriptors are ignored.
void markHeld(int fd, bool held) noexcept;

// While watched, a descriptor that can take more bytes (or is hung up, or in error) raises the
// bit whenever a wait that includes the bit looks at it; for outgoing queues, watched only while
// they hold bytes. One watch per descriptor; watching again replaces. Throws std::bad_alloc.
void watchWritable(int fd, int bit);
// The descriptor's watch ends; unknown descriptors are ignored.
void unwatchWritable(int fd);

// The socket-and-signal wait. signals holds the bits to wait for on entry and the bits of them
// that arrived on return (taken out of the word). Sleeps until one of those bits is pending, a
// descriptor of readSet is readable, or the time-out has passed. Returns the number of readable
// descriptors, which are left in readSet; 0 on a time-out or signals alone. A descriptor that is
// closed, hung up or in error counts as readable.
// Returns -1 with errno EINTR, taking no bit, when a Ctrl-C break is pending and the bits waited
// for do not hold it; -1 with another errno when poll fails.
int waitSelect(DescriptorSet& readSet, std::chrono::milliseconds timeout, uint32_t& signals);

// Whether a wait for the bits of mask, watching readSet, would find something to read at once: a
// bit of mask pending, a Ctrl-C break, or a descriptor of the set or bound to a bit of mask
// readable (or hung up, or in error). Takes and raises nothing.
bool hasArrivals(uint32_t mask, const DescriptorSet& readSet);

// Sleeps until a bit of mask is pending; takes and returns the pending bits of mask. A Ctrl-C
// break outside the mask stays pending and does not end this wait. Returns 0 when poll fails,
// and at once for an empty mask, since nothing could end that wait.
uint32_t waitSignals(uint32_t mask);

} // namespace platform
