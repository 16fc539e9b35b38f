#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a FireAttackerRequest: accepted or not, and why.
class FireAttackerResponse : public GameMasterResponse {
public:
    FireAttackerResponse() : GameMasterResponse(GameMasterResponseId::FIRE_ATTACKER) {}
};
