#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/FieldRequest.h"

#include <cstdint>

// Places bought units in a territory.
class DeployUnitRequest : public FieldRequest<UnitType, uint32_t, TerritoryId> {
public:
    using FieldRequest::FieldRequest;

    // The type of the bought units.
    const UnitType& getUnitType() const { return field<0>(); }
    // How many.
    uint32_t getCount() const { return field<1>(); }
    // Where.
    const TerritoryId& getTerritoryId() const { return field<2>(); }
};
