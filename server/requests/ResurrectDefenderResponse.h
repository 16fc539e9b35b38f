#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a ResurrectDefenderRequest: accepted or not, and why.
class ResurrectDefenderResponse : public GameMasterResponse {
public:
    ResurrectDefenderResponse() : GameMasterResponse(GameMasterResponseId::RESURRECT_DEFENDER) {}
};
