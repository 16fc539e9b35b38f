#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/FieldRequest.h"

#include <cstdint>

// Takes placed units back.
class RecallUnitRequest : public FieldRequest<UnitType, uint32_t, TerritoryId> {
public:
    using FieldRequest::FieldRequest;

    // The type of the placed units.
    const UnitType& getUnitType() const { return field<0>(); }
    // How many.
    uint32_t getCount() const { return field<1>(); }
    // Where they were placed.
    const TerritoryId& getTerritoryId() const { return field<2>(); }
};
