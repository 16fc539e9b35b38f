#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a QuitGameRequest: accepted or not, and why.
class QuitGameResponse : public GameMasterResponse {
public:
    QuitGameResponse() : GameMasterResponse(GameMasterResponseId::QUIT_GAME) {}
};
