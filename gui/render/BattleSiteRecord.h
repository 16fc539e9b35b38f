#pragma once

#include <agg_color_rgba.h>

class Polygon2D;

// The outline of a territory where a battle is to be fought, drawn as a thick translucent ring.
// The outline is the territory's.
struct BattleSiteRecord {
    Polygon2D* outline;
    agg::rgba colour;
};
