#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a KillDefenderRequest: accepted or not, and why.
class KillDefenderResponse : public GameMasterResponse {
public:
    KillDefenderResponse() : GameMasterResponse(GameMasterResponseId::KILL_DEFENDER) {}
};
