#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a ResurrectAttackerRequest: accepted or not, and why.
class ResurrectAttackerResponse : public GameMasterResponse {
public:
    ResurrectAttackerResponse() : GameMasterResponse(GameMasterResponseId::RESURRECT_ATTACKER) {}
};
