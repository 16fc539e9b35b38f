#pragma once

#include "foundation/ids/UnitType.h"
#include "server/requests/FieldRequest.h"

// Asks what one unit of a type costs.
class GetUnitCostRequest : public FieldRequest<UnitType> {
public:
    using FieldRequest::FieldRequest;

    // The type asked about.
    const UnitType& getUnitType() const { return field<0>(); }
};
