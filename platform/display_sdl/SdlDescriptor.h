#pragma once

// The descriptor of the X connection a window of SDL is shown through (apart, since X's headers
// define names the backend uses).

struct SDL_Window;

namespace display {

// -1 when the window is not on X.
int x11Descriptor(SDL_Window* window) noexcept;

} // namespace display
