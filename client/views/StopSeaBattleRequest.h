#pragma once

#include "client/views/BattleSiteRequest.h"

namespace client {

// The sea battle in a sea zone is over.
class StopSeaBattleRequest final : public BattleSiteRequest<ViewRequestId::STOP_SEA_BATTLE> {};

} // namespace client
