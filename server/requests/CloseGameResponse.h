#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a CloseGameRequest: accepted or not, and why.
class CloseGameResponse : public GameMasterResponse {
public:
    CloseGameResponse() : GameMasterResponse(GameMasterResponseId::CLOSE_GAME) {}
};
