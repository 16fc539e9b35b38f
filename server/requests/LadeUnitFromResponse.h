#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a LadeUnitFromRequest: accepted or not, and why.
class LadeUnitFromResponse : public GameMasterResponse {
public:
    LadeUnitFromResponse() : GameMasterResponse(GameMasterResponseId::LADE_UNIT_FROM) {}
};
