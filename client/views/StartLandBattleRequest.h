#pragma once

#include "client/views/BattleStartRequest.h"

namespace client {

// A land battle begins with the alive stacks of both sides.
class StartLandBattleRequest final
    : public BattleStartRequest<ViewRequestId::START_LAND_BATTLE, BattleStackRecord, "Attackers", "Defenders"> {};

} // namespace client
