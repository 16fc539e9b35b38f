#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

// Gives the move up.
class AbortMoveRequest : public FieldRequest<UnitMoveId> {
public:
    using FieldRequest::FieldRequest;

    // The move to abort.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
};
