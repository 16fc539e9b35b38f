#pragma once

#include "server/requests/BattleRequest.h"

// The attacker rolls.
class FireAttackerRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
