#pragma once

#include "server/requests/BattleUnitRequest.h"

// Chooses units of a defending stack as casualties.
class KillDefenderRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
