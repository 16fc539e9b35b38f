#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a LeaveGameRequest: accepted or not, and why.
class LeaveGameResponse : public GameMasterResponse {
public:
    LeaveGameResponse() : GameMasterResponse(GameMasterResponseId::LEAVE_GAME) {}
};
