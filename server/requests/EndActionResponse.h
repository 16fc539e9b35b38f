#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a EndActionRequest: accepted or not, and why.
class EndActionResponse : public GameMasterResponse {
public:
    EndActionResponse() : GameMasterResponse(GameMasterResponseId::END_ACTION) {}
};
