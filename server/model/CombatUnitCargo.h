#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>

class Nation;

// A stack of units carried by a combat stack (a transport's land units, a carrier's fighters).
// The nation owns the carried units and may differ from the carrier's.
class CombatUnitCargo {
public:
    // A new UnitId; no moves left.
    CombatUnitCargo(const UnitType& type, Nation* nation, uint32_t count);

    const UnitId& unitId() const { return m_id; }
    const UnitType& unitType() const { return m_type; }
    Nation* nation() const { return m_nation; }
    uint32_t count() const { return m_count; }
    uint32_t movesLeft() const { return m_movesLeft; }
    bool isEmpty() const { return m_count == 0; }

    void increase(uint32_t amount) { m_count += amount; }
    // Stops at 0.
    void decrease(uint32_t amount);
    void clear() { m_count = 0; }
    void setMovesLeft(uint32_t moves) { m_movesLeft = moves; }

private:
    UnitId m_id;
    UnitType m_type;
    Nation* m_nation;
    uint32_t m_count;
    uint32_t m_movesLeft = 0;
};
