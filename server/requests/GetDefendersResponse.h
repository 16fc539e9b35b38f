#pragma once

#include "server/requests/BattleSideResponse.h"

// The defending stacks of the battle, under "Defenders".
class GetDefendersResponse : public BattleSideResponse {
public:
    GetDefendersResponse() : BattleSideResponse(GameMasterResponseId::GET_DEFENDERS, "Defenders") {}
};
