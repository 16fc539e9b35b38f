#pragma once

#include "server/requests/BattleUnitRequest.h"

// Withdraws units of a stack from the battle.
class WithdrawUnitRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
