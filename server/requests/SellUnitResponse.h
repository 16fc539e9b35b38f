#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a SellUnitRequest: accepted or not, and why.
class SellUnitResponse : public GameMasterResponse {
public:
    SellUnitResponse() : GameMasterResponse(GameMasterResponseId::SELL_UNIT) {}
};
