#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

#include <cstdint>

// Changes the number of units of an open move.
class ChangeMoveSizeRequest : public FieldRequest<UnitMoveId, int32_t> {
public:
    using FieldRequest::FieldRequest;

    // The move.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
    // The change, positive or negative.
    int32_t getSize() const { return field<1>(); }
};
