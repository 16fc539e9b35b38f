#pragma once

#include "foundation/UnitId.h"
#include "server/requests/BattleRequest.h"

#include <cstdint>

// A battle request that moves a number of units of one battle stack.
class BattleUnitRequest : public BattleRequest {
public:
    BattleUnitRequest() = default;
    BattleUnitRequest(const TerritoryId& site, const UnitId& unit, uint32_t count)
        : BattleRequest(site), m_unit(unit), m_count(count)
    {
    }

    const UnitId& getUnitId() const { return m_unit; }
    uint32_t getCount() const { return m_count; }

private:
    UnitId m_unit;
    uint32_t m_count = 0;
};
