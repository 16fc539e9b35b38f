#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a LadeToMoveRequest: accepted or not, and why.
class LadeToMoveResponse : public GameMasterResponse {
public:
    LadeToMoveResponse() : GameMasterResponse(GameMasterResponseId::LADE_TO_MOVE) {}
};
