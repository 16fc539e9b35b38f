#pragma once

#include "foundation/ids/UnitId.h"
#include "server/requests/FieldRequest.h"

// Asks what the stack may do.
class GetMoveableStateRequest : public FieldRequest<UnitId> {
public:
    using FieldRequest::FieldRequest;

    // The stack asked about.
    const UnitId& getUnitId() const { return field<0>(); }
};
