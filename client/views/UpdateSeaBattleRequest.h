#pragma once

#include "client/views/BattleStateRequest.h"

namespace client {

// The phase and round of a sea battle after a battle step.
class UpdateSeaBattleRequest final : public BattleStateRequest<ViewRequestId::UPDATE_SEA_BATTLE> {};

} // namespace client
