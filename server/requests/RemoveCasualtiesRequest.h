#pragma once

#include "server/requests/BattleRequest.h"

// The chosen casualties of the battle at the site die.
class RemoveCasualtiesRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
