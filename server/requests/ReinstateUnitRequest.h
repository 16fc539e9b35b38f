#pragma once

#include "server/requests/BattleUnitRequest.h"

// Takes withdrawn units of a stack back into the battle.
class ReinstateUnitRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
