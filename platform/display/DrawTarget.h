#pragma once

// Where drawing through a RastPort lands, in bitmap coordinates: the bitmap, the origin of the
// RastPort's coordinates and the pixels it may touch.

#include "Bounds.h"

namespace display {

class BitMap;
struct RastPort;

struct DrawTarget {
    BitMap* bitMap = nullptr; // null: nothing can be drawn
    int originX = 0;
    int originY = 0;
    Bounds clip;
};

DrawTarget drawTarget(const RastPort& rastPort) noexcept;

} // namespace display
