#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>

class Nation;

// A stack of units that a nation bought in this turn and has not placed yet; never changes.
class ReservedUnit {
public:
    // A new UnitId.
    ReservedUnit(const UnitType& type, uint32_t count, Nation* nation);

    const UnitId& unitId() const { return m_id; }
    const UnitType& unitType() const { return m_type; }
    uint32_t count() const { return m_count; }
    Nation* nation() const { return m_nation; }

private:
    UnitId m_id;
    UnitType m_type;
    uint32_t m_count;
    Nation* m_nation;
};
