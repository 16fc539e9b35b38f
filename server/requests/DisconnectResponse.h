#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a DisconnectRequest: accepted or not, and why.
class DisconnectResponse : public GameMasterResponse {
public:
    DisconnectResponse() : GameMasterResponse(GameMasterResponseId::DISCONNECT) {}
};
