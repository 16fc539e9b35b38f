#pragma once

#include "server/requests/BattleRequest.h"

// Asks for the stacks that still defend the site.
class GetDefendersRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
