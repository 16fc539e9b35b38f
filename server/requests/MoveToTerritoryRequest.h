#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

// Extends the move to a territory.
class MoveToTerritoryRequest : public FieldRequest<UnitMoveId, TerritoryId> {
public:
    using FieldRequest::FieldRequest;

    // The move.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
    // The territory the move goes on to.
    const TerritoryId& getTerritoryId() const { return field<1>(); }
};
