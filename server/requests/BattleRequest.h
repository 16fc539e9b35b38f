#pragma once

#include "foundation/ids/TerritoryId.h"
#include "server/requests/FieldRequest.h"

// A request about the battle at one site; the combat phase checks the site before the battle
// sees the request.
class BattleRequest : public FieldRequest<TerritoryId> {
public:
    using FieldRequest::FieldRequest;

    // The battle's site.
    const TerritoryId& getTerritoryId() const { return field<0>(); }
};
