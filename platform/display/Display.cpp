/*
 * Holds the one backend of the process and answers questions about modes from their ids. The
 * backend is made by the first call that needs it, so a factory has to be set before then to take
 * effect without a reset.
 */
#include "Display.h"

#include "BitMap.h"
#include "HeadlessBackend.h"

namespace display {

namespace {

struct DisplayState {
    BackendFactory factory;
    std::unique_ptr<DisplayBackend> backend;
};

DisplayState& state()
{
    static DisplayState s_state;
    return s_state;
}

} // namespace

void setBackendFactory(BackendFactory factory)
{
    state().factory = std::move(factory);
}

DisplayBackend* displayBackend()
{
    DisplayState& display = state();
    // A factory that returns null leaves the pointer empty, which is why the next call tries
    // again.
    if (!display.backend)
        display.backend = display.factory ? display.factory() : std::make_unique<HeadlessBackend>();
    return display.backend.get();
}

void resetDisplayBackend() noexcept
{
    state().backend.reset();
}

uint32_t modeNotAvailable(uint32_t displayId)
{
    const auto mode = decodeDisplayId(displayId);
    if (!mode)
        return MODE_UNKNOWN;
    // Reached only for a well-formed id, so asking about an unknown mode does not create a
    // backend.
    const DisplayBackend* backend = displayBackend();
    return backend && fitsDesktop(*mode, backend->desktopSize()) ? 0 : MODE_TOO_LARGE;
}

uint32_t p96GetModeIDAttr(uint32_t displayId, uint32_t attribute) noexcept
{
    const auto mode = decodeDisplayId(displayId);
    if (!mode)
        return 0;
    switch (attribute) {
    case P96IDA_WIDTH:
        return static_cast<uint32_t>(mode->width);
    case P96IDA_HEIGHT:
        return static_cast<uint32_t>(mode->height);
    case P96IDA_DEPTH:
        return ARGB_DEPTH;
    case P96IDA_RGBFORMAT:
        return RGBFB_A8R8G8B8;
    default:
        return 0;
    }
}

} // namespace display
