#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a RemoveWithdrawalsRequest: accepted or not, and why.
class RemoveWithdrawalsResponse : public GameMasterResponse {
public:
    RemoveWithdrawalsResponse() : GameMasterResponse(GameMasterResponseId::REMOVE_WITHDRAWALS) {}
};
