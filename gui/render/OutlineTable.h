#pragma once

#include <cstdint>
#include <span>

// One ring of the outline table: count points, the first not repeated at the end. A ring is
// given either in map units (xs, ys) or in whole ten-thousandths of a unit (xi, yi).
struct OutlineRing {
    uint32_t territory;
    uint32_t count;
    const double* xs;
    const double* ys;
    const int32_t* xi;
    const int32_t* yi;
};

// The rings of a map: the parts of the territories painted as several pieces, in painting
// order, then one outline per territory in increasing identifier.
struct OutlineTable {
    std::span<const OutlineRing> parts;
    std::span<const OutlineRing> outlines;
};

// The built-in map.
const OutlineTable& builtInOutlineTable();
