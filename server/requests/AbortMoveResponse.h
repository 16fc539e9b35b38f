#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a AbortMoveRequest: accepted or not, and why.
class AbortMoveResponse : public GameMasterResponse {
public:
    AbortMoveResponse() : GameMasterResponse(GameMasterResponseId::ABORT_MOVE) {}
};
