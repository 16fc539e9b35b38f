#pragma once

#include "server/requests/BattleRequest.h"

// Begins the battle at the site.
class BeginBattleRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
