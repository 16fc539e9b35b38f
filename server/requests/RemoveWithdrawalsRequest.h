#pragma once

#include "foundation/ids/TerritoryId.h"
#include "server/requests/FieldRequest.h"

// The withdrawn units of the battle at the site go to the refuge named.
class RemoveWithdrawalsRequest : public FieldRequest<TerritoryId, TerritoryId> {
public:
    using FieldRequest::FieldRequest;

    // The battle site.
    const TerritoryId& getBattleTerritoryId() const { return field<0>(); }
    // The territory that receives the withdrawn units.
    const TerritoryId& getTerritoryId() const { return field<1>(); }
};
