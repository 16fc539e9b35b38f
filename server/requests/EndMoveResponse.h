#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a EndMoveRequest: accepted or not, and why.
class EndMoveResponse : public GameMasterResponse {
public:
    EndMoveResponse() : GameMasterResponse(GameMasterResponseId::END_MOVE) {}
};
