#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a EndBattleRequest: accepted or not, and why.
class EndBattleResponse : public GameMasterResponse {
public:
    EndBattleResponse() : GameMasterResponse(GameMasterResponseId::END_BATTLE) {}
};
