#pragma once

// The five playing nations in the order of their picture columns, with the colour their land is
// filled with on the map, and the colours the pictures share.

#include "Painter.h"

namespace artgen {

enum class Emblem { Cross, Disc, Roundel, BlueStar, RedStar };

struct Nation {
    const char* code;
    Rgb colour;
    Emblem emblem;
};

inline constexpr Nation NATIONS[] = {
    {"DE", {119, 119, 119}, Emblem::Cross},
    {"JP", {238, 221, 34}, Emblem::Disc},
    {"UK", {187, 136, 85}, Emblem::Roundel},
    {"US", {85, 119, 85}, Emblem::BlueStar},
    {"SU", {170, 34, 34}, Emblem::RedStar},
};

// Outlines and silhouettes: near-black, because a black pixel counts as a hole for clicks.
inline constexpr Rgb INK{24, 24, 28};
// The emblems' colours, kept off white so that a brightened picture still shows them.
inline constexpr Rgb EMBLEM_RED{204, 30, 36};
inline constexpr Rgb EMBLEM_BLUE{32, 56, 150};
inline constexpr Rgb EMBLEM_WHITE{236, 236, 228};
inline constexpr Rgb EMBLEM_GOLD{240, 200, 40};

} // namespace artgen
