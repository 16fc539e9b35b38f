#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a SurrenderRequest: accepted or not, and why.
class SurrenderResponse : public GameMasterResponse {
public:
    SurrenderResponse() : GameMasterResponse(GameMasterResponseId::SURRENDER) {}
};
