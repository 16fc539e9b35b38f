#pragma once

#include "server/requests/BattleRequest.h"

// The defender rolls.
class FireDefenderRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
