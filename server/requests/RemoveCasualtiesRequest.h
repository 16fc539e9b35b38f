#pragma once

#include "server/requests/BattleRequest.h"

// The chosen casualties of both sides die.
class RemoveCasualtiesRequest : public BattleRequest {
public:
    using BattleRequest::BattleRequest;
};
