#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>

// A carried stack that may make a move of its own, as the server listed it for the stack that
// carries it.
class MoveableUnit {
public:
    MoveableUnit(const UnitId& unit, const UnitType& type, const NationId& nation, uint32_t count) noexcept
        : m_unit(unit)
        , m_type(type)
        , m_nation(nation)
        , m_count(count)
    {
    }

    const UnitId& getUnitId() const noexcept { return m_unit; }
    const UnitType& getUnitType() const noexcept { return m_type; }
    const NationId& getNation() const noexcept { return m_nation; }
    uint32_t getCount() const noexcept { return m_count; }

private:
    UnitId m_unit;
    UnitType m_type;
    NationId m_nation;
    uint32_t m_count;
};
