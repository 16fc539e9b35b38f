#pragma once

#include "server/requests/BattleRequest.h"

// Closes a withdrawal step in which nothing was withdrawn.
class EndWithdrawRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
