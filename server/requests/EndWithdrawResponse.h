#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a EndWithdrawRequest: accepted or not, and why.
class EndWithdrawResponse : public GameMasterResponse {
public:
    EndWithdrawResponse() : GameMasterResponse(GameMasterResponseId::END_WITHDRAW) {}
};
