#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a RecallUnitRequest: accepted or not, and why.
class RecallUnitResponse : public GameMasterResponse {
public:
    RecallUnitResponse() : GameMasterResponse(GameMasterResponseId::RECALL_UNIT) {}
};
