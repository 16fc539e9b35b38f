#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a UnladeToTerritoryRequest: accepted or not, and why.
class UnladeToTerritoryResponse : public GameMasterResponse {
public:
    UnladeToTerritoryResponse() : GameMasterResponse(GameMasterResponseId::UNLADE_TO_TERRITORY) {}
};
