#pragma once

#include "client/views/BattleSideRequest.h"

namespace client {

// The attacking side of a land battle after a battle action.
class UpdateLandBattleAttackerRequest final : public WithdrawingSideRequest<ViewRequestId::UPDATE_LAND_BATTLE_ATTACKER> {};

} // namespace client
