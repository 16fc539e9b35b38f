#pragma once

#include "server/requests/BattleRequest.h"

// Asks for the stacks that still attack at the site.
class GetAttackersRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
