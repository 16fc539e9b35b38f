#pragma once

#include "server/requests/BattleRequest.h"

// The defenders of the battle at the site roll.
class FireDefenderRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
