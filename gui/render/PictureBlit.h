#pragma once

#include "gui/toolkit/Location.h"

class PrivateImage;

namespace display {
struct RastPort;
}

// The whole picture with its top-left corner at the location: blended by its alpha when it has
// one, else through its mask.
void blitPicture(PrivateImage& picture, display::RastPort& rastPort, const Location& location);
