#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

// Loads the units of the move onto a stack.
class LadeToUnitRequest : public FieldRequest<UnitMoveId, UnitId> {
public:
    using FieldRequest::FieldRequest;

    // The move to load.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
    // The stack that takes the move's units.
    const UnitId& getUnitId() const { return field<1>(); }
};
