#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

#include <cstdint>

// Loads units of a stack onto an open move.
class LadeUnitFromRequest : public FieldRequest<UnitMoveId, UnitId, uint32_t> {
public:
    using FieldRequest::FieldRequest;

    // The open move that takes the units.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
    // The stack whose units are loaded.
    const UnitId& getUnitId() const { return field<1>(); }
    // How many.
    uint32_t getCount() const { return field<2>(); }
};
