#pragma once

#include "server/requests/BattleRequest.h"

// The attackers of the battle at the site roll.
class FireAttackerRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
