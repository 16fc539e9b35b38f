#pragma once

// System objects a program makes from a tag list and frees again: hooks and message ports.

#include "platform/Tags.h"

#include <cstdint>

namespace ui {

constexpr uint32_t ASOT_HOOK = 0;

// Tags of ASOT_HOOK: the hook's function and its data word.
constexpr uint32_t ASOHOOK_Entry = 0x8000000B;
constexpr uint32_t ASOHOOK_Subentry = 0x8000000C;
constexpr uint32_t ASOHOOK_Data = 0x8000000D;

// (ASOT_PORT and its tags are in MsgPort.h.)

// A new object of the type (ASOT_HOOK: a Hook, ASOT_PORT: a MsgPort) from the tags; null for an
// unknown type, when no signal bit is free for a port that takes its own, or no memory is left.
void* allocSysObject(uint32_t type, const TagItem* tags);
// Frees an object from allocSysObject of that type (a port's own bit with it); null is ignored.
void freeSysObject(uint32_t type, void* object);

} // namespace ui
