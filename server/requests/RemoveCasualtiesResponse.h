#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a RemoveCasualtiesRequest: accepted or not, and why.
class RemoveCasualtiesResponse : public GameMasterResponse {
public:
    RemoveCasualtiesResponse() : GameMasterResponse(GameMasterResponseId::REMOVE_CASUALTIES) {}
};
