#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a ScrollMapRequest: accepted or not, and why.
class ScrollMapResponse : public GameMasterResponse {
public:
    ScrollMapResponse() : GameMasterResponse(GameMasterResponseId::SCROLL_MAP) {}
};
