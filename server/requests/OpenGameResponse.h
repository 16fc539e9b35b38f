#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a OpenGameRequest: accepted or not, and why.
class OpenGameResponse : public GameMasterResponse {
public:
    OpenGameResponse() : GameMasterResponse(GameMasterResponseId::OPEN_GAME) {}
};
