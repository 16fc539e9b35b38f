#pragma once

#include "server/requests/BattleRequest.h"

// The attacker's (or a defender's) withdrawn stacks go to the refuge named.
class RemoveWithdrawalsRequest : public BattleRequest {
public:
    RemoveWithdrawalsRequest() = default;
    RemoveWithdrawalsRequest(const TerritoryId& site, const TerritoryId& refuge)
        : BattleRequest(site), m_refuge(refuge)
    {
    }

    // The refuge, the request's second territory.
    const TerritoryId& getTerritoryId() const { return m_refuge; }

private:
    TerritoryId m_refuge;
};
