#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

// Finishes the move.
class EndMoveRequest : public FieldRequest<UnitMoveId> {
public:
    using FieldRequest::FieldRequest;

    // The move to finish.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
};
