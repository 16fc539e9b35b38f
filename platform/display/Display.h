#pragma once

// The process's display: the backend screens are shown on, made when it is first needed (the
// first screen, or a question about modes), and what the graphics calls tell about modes.

#include "DisplayBackend.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace display {

// Makes the backend; null when no display can be reached.
using BackendFactory = std::function<std::unique_ptr<DisplayBackend>()>;

// From now on backends are made by factory (none: the headless backend). A backend made before
// stays until resetDisplayBackend.
void setBackendFactory(BackendFactory factory);
// The backend, made on first need; null when the factory gives none (no display), asked again
// at the next call.
DisplayBackend* displayBackend();
// Drops the backend; no surface of it may be open any more.
void resetDisplayBackend() noexcept;

// Why a mode cannot be shown: not a mode at all, or too large for the desktop (or no display).
constexpr uint32_t MODE_UNKNOWN = 1;
constexpr uint32_t MODE_TOO_LARGE = 2;
// 0 when the display can show the mode, else why not.
uint32_t modeNotAvailable(uint32_t displayId);

// The attributes of modes that are asked for.
constexpr uint32_t P96IDA_WIDTH = 0;
constexpr uint32_t P96IDA_HEIGHT = 1;
constexpr uint32_t P96IDA_DEPTH = 2;
constexpr uint32_t P96IDA_RGBFORMAT = 5;
// The attribute of the mode the id stands for (every mode shows 32-bit pixels of depth 24); 0
// for an id of no mode or an attribute not listed.
uint32_t p96GetModeIDAttr(uint32_t displayId, uint32_t attribute) noexcept;

} // namespace display
