#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a MoveToTerritoryRequest: accepted or not, and why.
class MoveToTerritoryResponse : public GameMasterResponse {
public:
    MoveToTerritoryResponse() : GameMasterResponse(GameMasterResponseId::MOVE_TO_TERRITORY) {}
};
