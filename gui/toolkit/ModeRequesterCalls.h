#pragma once

#include "platform/Tags.h"

#include <cstdint>
#include <functional>

// What the user chose in a screen-mode requester.
struct ScreenModeChoice {
    uint32_t displayId = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t depth = 0;
    uint16_t autoScroll = 0;
};

// The system's screen-mode requester as ScreenMode::request drives it: made from one tag list,
// shown with another, read back after a choice and freed. The program hands in the requester of
// the layer it runs on; until it does, none can be made.
struct ModeRequesterCalls {
    // A new requester of the tags; null when none can be made.
    std::function<void*(const TagItem* tags)> allocate;
    // Shows it with the tags until the user closes it; true when a mode was chosen.
    std::function<bool(void* requester, const TagItem* tags)> run;
    // The choice of the last run that reported one.
    std::function<ScreenModeChoice(const void* requester)> choice;
    // Frees a requester of allocate.
    std::function<void(void* requester)> free;
};

// The requester ScreenMode::request uses from now on; returns the one it replaces.
ModeRequesterCalls setModeRequesterCalls(ModeRequesterCalls requester);
const ModeRequesterCalls& modeRequesterCalls() noexcept;
