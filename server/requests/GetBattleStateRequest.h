#pragma once

#include "server/requests/BattleRequest.h"

// Asks for the phase of the battle.
class GetBattleStateRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
