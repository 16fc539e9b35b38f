#pragma once

#include "client/views/BattleSideRequest.h"

namespace client {

// The defending side of a land battle after a battle action; defenders do not withdraw there.
class UpdateLandBattleDefenderRequest final : public BattleSideRequest<ViewRequestId::UPDATE_LAND_BATTLE_DEFENDER> {};

} // namespace client
