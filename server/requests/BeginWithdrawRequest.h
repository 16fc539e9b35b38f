#pragma once

#include "server/requests/BattleRequest.h"

// The attacker breaks off the battle at the site.
class BeginWithdrawRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
