#pragma once

#include "Nations.h"

#include <memory>

namespace display {
class BitMap;
}

namespace artgen {

// The nation's emblem centred on (cx, cy), size pixels across.
void drawEmblem(Painter& painter, Emblem emblem, double cx, double cy, double size);

// The small flag: the emblem on a field of the nation's colour, 18 by 12.
std::unique_ptr<display::BitMap> smallFlag(const Nation& nation);
// The capital marker: the emblem on a round plate, 12 by 12.
std::unique_ptr<display::BitMap> capital(const Nation& nation);

} // namespace artgen
