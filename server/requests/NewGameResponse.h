#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a NewGameRequest: accepted or not, and why.
class NewGameResponse : public GameMasterResponse {
public:
    NewGameResponse() : GameMasterResponse(GameMasterResponseId::NEW_GAME) {}
};
