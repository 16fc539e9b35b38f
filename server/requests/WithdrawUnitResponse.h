#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a WithdrawUnitRequest: accepted or not, and why.
class WithdrawUnitResponse : public GameMasterResponse {
public:
    WithdrawUnitResponse() : GameMasterResponse(GameMasterResponseId::WITHDRAW_UNIT) {}
};
