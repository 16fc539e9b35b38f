#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a DeployUnitRequest: accepted or not, and why.
class DeployUnitResponse : public GameMasterResponse {
public:
    DeployUnitResponse() : GameMasterResponse(GameMasterResponseId::DEPLOY_UNIT) {}
};
