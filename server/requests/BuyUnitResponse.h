#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a BuyUnitRequest: accepted or not, and why.
class BuyUnitResponse : public GameMasterResponse {
public:
    BuyUnitResponse() : GameMasterResponse(GameMasterResponseId::BUY_UNIT) {}
};
