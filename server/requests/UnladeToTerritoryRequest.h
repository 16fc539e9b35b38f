#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitMoveId.h"
#include "server/requests/FieldRequest.h"

// Unloads the cargo of a move into a territory.
class UnladeToTerritoryRequest : public FieldRequest<UnitMoveId, TerritoryId> {
public:
    using FieldRequest::FieldRequest;

    // The move whose cargo is unloaded.
    const UnitMoveId& getUnitMoveId() const { return field<0>(); }
    // The territory that receives it.
    const TerritoryId& getTerritoryId() const { return field<1>(); }
};
