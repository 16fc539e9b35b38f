#pragma once

#include <agg_color_rgba.h>

class Polyline2D;

// One line of a move's path, drawn as a translucent arrow. The line is the move's.
struct MoveArrowRecord {
    Polyline2D* line;
    agg::rgba colour;
    bool dashed;
};
