#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a MoveToUnitRequest: accepted or not, and why.
class MoveToUnitResponse : public GameMasterResponse {
public:
    MoveToUnitResponse() : GameMasterResponse(GameMasterResponseId::MOVE_TO_UNIT) {}
};
