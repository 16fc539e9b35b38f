#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a SetInvestmentRequest: accepted or not, and why.
class SetInvestmentResponse : public GameMasterResponse {
public:
    SetInvestmentResponse() : GameMasterResponse(GameMasterResponseId::SET_INVESTMENT) {}
};
