#pragma once

// The backend of a real desktop, through SDL2 on X11: one window per open screen, a window mode
// at its size times ZEL_SCALE (1 to 4), a full-screen mode scaled by the largest whole factor with
// black borders; each shows one streaming texture, updated where the frame was damaged.

#include "platform/display/DisplayBackend.h"

#include <memory>
#include <string>

namespace display {

// The scale of window modes: ZEL_SCALE when it is 1 to 4, else 1.
int windowScale() noexcept;

// The backend; null when no display can be reached, why in error (one line).
std::unique_ptr<DisplayBackend> openSdlBackend(std::string& error);

} // namespace display
