#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a BeginWithdrawRequest: accepted or not, and why.
class BeginWithdrawResponse : public GameMasterResponse {
public:
    BeginWithdrawResponse() : GameMasterResponse(GameMasterResponseId::BEGIN_WITHDRAW) {}
};
