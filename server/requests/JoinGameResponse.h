#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a JoinGameRequest: accepted or not, and why.
class JoinGameResponse : public GameMasterResponse {
public:
    JoinGameResponse() : GameMasterResponse(GameMasterResponseId::JOIN_GAME) {}
};
