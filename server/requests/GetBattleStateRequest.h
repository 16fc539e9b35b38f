#pragma once

#include "server/requests/BattleRequest.h"

// Asks for the phase of the battle at the site.
class GetBattleStateRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
