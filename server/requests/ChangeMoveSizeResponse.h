#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a ChangeMoveSizeRequest: accepted or not, and why.
class ChangeMoveSizeResponse : public GameMasterResponse {
public:
    ChangeMoveSizeResponse() : GameMasterResponse(GameMasterResponseId::CHANGE_MOVE_SIZE) {}
};
