#pragma once

#include "server/requests/BattleSideResponse.h"

// The attacking stacks of the battle, under "Attackers".
class GetAttackersResponse : public BattleSideResponse {
public:
    GetAttackersResponse() : BattleSideResponse(GameMasterResponseId::GET_ATTACKERS, "Attackers") {}
};
