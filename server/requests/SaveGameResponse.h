#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a SaveGameRequest: accepted or not, and why.
class SaveGameResponse : public GameMasterResponse {
public:
    SaveGameResponse() : GameMasterResponse(GameMasterResponseId::SAVE_GAME) {}
};
