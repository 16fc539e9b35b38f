#pragma once

#include "server/requests/BattleUnitRequest.h"

// Takes units of a defending casualty stack back.
class ResurrectDefenderRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
