#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a KillAttackerRequest: accepted or not, and why.
class KillAttackerResponse : public GameMasterResponse {
public:
    KillAttackerResponse() : GameMasterResponse(GameMasterResponseId::KILL_ATTACKER) {}
};
