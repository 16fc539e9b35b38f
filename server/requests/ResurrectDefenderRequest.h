#pragma once

#include "server/requests/BattleUnitRequest.h"

// Takes chosen casualties of a defending stack back.
class ResurrectDefenderRequest : public BattleUnitRequest {
public:
    using BattleUnitRequest::BattleUnitRequest;
};
