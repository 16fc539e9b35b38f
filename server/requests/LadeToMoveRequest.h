#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

// Loads the units of the move onto another move.
class LadeToMoveRequest : public FieldRequest<UnitMoveId, UnitMoveId> {
public:
    using FieldRequest::FieldRequest;

    // The move to load.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
    // The move that takes the first move's units.
    const UnitMoveId& getTargetMoveId() const { return field<1>(); }
};
