#pragma once

#include "client/views/BattleSiteRequest.h"

namespace client {

// The land battle at a site is over.
class StopLandBattleRequest final : public BattleSiteRequest<ViewRequestId::STOP_LAND_BATTLE> {};

} // namespace client
