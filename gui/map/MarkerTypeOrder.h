#pragma once

#include <cstdint>

class UnitType;

// Where a unit type stands in a stack: industry first, then the land units, the aircraft and the
// ships, so the picture of a territory reads the same everywhere.
class MarkerTypeOrder {
public:
    // 1 (industrial complex) to 11 (submarine); 12 for a type outside the table.
    static uint32_t position(const UnitType& type) noexcept;
};
