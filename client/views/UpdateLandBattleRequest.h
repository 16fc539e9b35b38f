#pragma once

#include "client/BattleStateRequest.h"

namespace client {

// The phase and round of a land battle after a battle action.
class UpdateLandBattleRequest final : public BattleStateRequest<ViewRequestId::UPDATE_LAND_BATTLE> {};

} // namespace client
