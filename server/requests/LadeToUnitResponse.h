#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a LadeToUnitRequest: accepted or not, and why.
class LadeToUnitResponse : public GameMasterResponse {
public:
    LadeToUnitResponse() : GameMasterResponse(GameMasterResponseId::LADE_TO_UNIT) {}
};
