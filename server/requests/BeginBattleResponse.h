#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a BeginBattleRequest: accepted or not, and why.
class BeginBattleResponse : public GameMasterResponse {
public:
    BeginBattleResponse() : GameMasterResponse(GameMasterResponseId::BEGIN_BATTLE) {}
};
