#pragma once

class UnitMarker;

// The order of the markers of one stack: by combat target (1, 3, 2, then any other, all equal),
// then by unit type (MarkerTypeOrder), then the one made first. Meant for a stable sort.
class MarkerOrder {
public:
    // Whether a comes before b.
    bool operator()(const UnitMarker* a, const UnitMarker* b) const noexcept;
};
