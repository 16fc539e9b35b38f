#pragma once

#include "client/views/BattleStateRequest.h"

namespace client {

// The phase and round of a land battle after a battle action.
class UpdateLandBattleRequest final : public BattleStateRequest<ViewRequestId::UPDATE_LAND_BATTLE> {};

} // namespace client
