#pragma once

#include "client/requests/BareResponse.h"
#include "client/requests/GetBattleStateResponse.h"
#include "foundation/wire/WireNumbers.h"

namespace client {

// The responses of a battle without a body, by response number.
using BeginBattleResponse = BareResponse<wire::message::BEGIN_BATTLE.response>;
using EndBattleResponse = BareResponse<wire::message::END_BATTLE.response>;
using FireAttackerResponse = BareResponse<wire::message::FIRE_ATTACKER.response>;
using KillAttackerResponse = BareResponse<wire::message::KILL_ATTACKER.response>;
using ResurrectAttackerResponse = BareResponse<wire::message::RESURRECT_ATTACKER.response>;
using FireDefenderResponse = BareResponse<wire::message::FIRE_DEFENDER.response>;
using KillDefenderResponse = BareResponse<wire::message::KILL_DEFENDER.response>;
using ResurrectDefenderResponse = BareResponse<wire::message::RESURRECT_DEFENDER.response>;
using RemoveCasualtiesResponse = BareResponse<wire::message::REMOVE_CASUALTIES.response>;
using WithdrawUnitResponse = BareResponse<wire::message::WITHDRAW_UNIT.response>;
using ReinstateUnitResponse = BareResponse<wire::message::REINSTATE_UNIT.response>;
using RemoveWithdrawalsResponse = BareResponse<wire::message::REMOVE_WITHDRAWALS.response>;
using BeginWithdrawResponse = BareResponse<wire::message::BEGIN_WITHDRAW.response>;
using EndWithdrawResponse = BareResponse<wire::message::END_WITHDRAW.response>;

} // namespace client
