#pragma once

#include "server/requests/BattleRequest.h"

// Ends the battle at the site once it is over.
class EndBattleRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
