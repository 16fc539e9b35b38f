#pragma once

#include "server/requests/BattleUnitRequest.h"

// Takes units of an attacking casualty stack back.
class ResurrectAttackerRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
