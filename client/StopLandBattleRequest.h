#pragma once

#include "client/BattleSiteRequest.h"

// The land battle at a site is over.
class StopLandBattleRequest final : public BattleSiteRequest<ViewRequestId::STOP_LAND_BATTLE> {};
