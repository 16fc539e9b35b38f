#pragma once

#include "server/requests/BattleUnitRequest.h"

// Chooses units of an attacking stack as casualties.
class KillAttackerRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
