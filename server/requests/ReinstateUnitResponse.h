#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a ReinstateUnitRequest: accepted or not, and why.
class ReinstateUnitResponse : public GameMasterResponse {
public:
    ReinstateUnitResponse() : GameMasterResponse(GameMasterResponseId::REINSTATE_UNIT) {}
};
