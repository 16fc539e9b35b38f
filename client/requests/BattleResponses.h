#pragma once

#include "client/BareResponse.h"
#include "client/GetBattleStateResponse.h"

namespace client {

// The responses of a battle without a body, by response number.
using BeginBattleResponse = BareResponse<7>;
using EndBattleResponse = BareResponse<8>;
using FireAttackerResponse = BareResponse<9>;
using KillAttackerResponse = BareResponse<10>;
using ResurrectAttackerResponse = BareResponse<11>;
using FireDefenderResponse = BareResponse<12>;
using KillDefenderResponse = BareResponse<13>;
using ResurrectDefenderResponse = BareResponse<14>;
using RemoveCasualtiesResponse = BareResponse<16>;
using WithdrawUnitResponse = BareResponse<37>;
using ReinstateUnitResponse = BareResponse<38>;
using RemoveWithdrawalsResponse = BareResponse<39>;
using BeginWithdrawResponse = BareResponse<40>;
using EndWithdrawResponse = BareResponse<41>;

} // namespace client
