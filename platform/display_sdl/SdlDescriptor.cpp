/*
 * Reaches through SDL to the X connection behind a window and returns its socket number.
 */
#include "SdlDescriptor.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace display {

int x11Descriptor(SDL_Window* window) noexcept
{
    SDL_SysWMinfo info;
    // The query fails unless this is set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return -1;
    return XConnectionNumber(info.info.x11.display);
}

} // namespace display
