#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "server/requests/FieldRequest.h"

#include <cstdint>

// A battle request about a number of units of one battle stack.
class BattleUnitRequest : public FieldRequest<TerritoryId, UnitId, uint32_t> {
public:
    using FieldRequest::FieldRequest;

    // The battle's site.
    const TerritoryId& getTerritoryId() const { return field<0>(); }
    const UnitId& getUnitId() const { return field<1>(); }
    uint32_t getCount() const { return field<2>(); }
};
