#pragma once

#include "server/requests/BattleUnitRequest.h"

// Takes chosen casualties of an attacking stack back.
class ResurrectAttackerRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
