#pragma once

#include "foundation/ids/UnitId.h"
#include "server/requests/FieldRequest.h"

// Begins a move of units of the stack.
class BeginMoveRequest : public FieldRequest<UnitId> {
public:
    using FieldRequest::FieldRequest;

    // The stack to move.
    const UnitId& getUnitId() const { return field<0>(); }
};
