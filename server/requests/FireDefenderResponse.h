#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a FireDefenderRequest: accepted or not, and why.
class FireDefenderResponse : public GameMasterResponse {
public:
    FireDefenderResponse() : GameMasterResponse(GameMasterResponseId::FIRE_DEFENDER) {}
};
