#pragma once

#include "client/views/BattleSideRequest.h"

namespace client {

// The defending side of a sea battle after a battle step.
class UpdateSeaBattleDefenderRequest final : public WithdrawingSideRequest<ViewRequestId::UPDATE_SEA_BATTLE_DEFENDER> {};

} // namespace client
