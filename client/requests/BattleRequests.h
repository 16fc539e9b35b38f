#pragma once

#include "client/requests/FieldRequest.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>

namespace client {

// The requests of a battle, by number and body fields. Each names the battle by its site; the
// unit requests add a stack of the battle and a number of its units.
using BeginBattleRequest = FieldRequest<wire::message::BEGIN_BATTLE.request, TerritoryId>;
using EndBattleRequest = FieldRequest<wire::message::END_BATTLE.request, TerritoryId>;
using FireAttackerRequest = FieldRequest<wire::message::FIRE_ATTACKER.request, TerritoryId>;
using KillAttackerRequest = FieldRequest<wire::message::KILL_ATTACKER.request, TerritoryId, UnitId, uint32_t>;
using ResurrectAttackerRequest = FieldRequest<wire::message::RESURRECT_ATTACKER.request, TerritoryId, UnitId, uint32_t>;
using FireDefenderRequest = FieldRequest<wire::message::FIRE_DEFENDER.request, TerritoryId>;
using KillDefenderRequest = FieldRequest<wire::message::KILL_DEFENDER.request, TerritoryId, UnitId, uint32_t>;
using ResurrectDefenderRequest = FieldRequest<wire::message::RESURRECT_DEFENDER.request, TerritoryId, UnitId, uint32_t>;
using RemoveCasualtiesRequest = FieldRequest<wire::message::REMOVE_CASUALTIES.request, TerritoryId>;
using WithdrawUnitRequest = FieldRequest<wire::message::WITHDRAW_UNIT.request, TerritoryId, UnitId, uint32_t>;
using ReinstateUnitRequest = FieldRequest<wire::message::REINSTATE_UNIT.request, TerritoryId, UnitId, uint32_t>;
using RemoveWithdrawalsRequest = FieldRequest<wire::message::REMOVE_WITHDRAWALS.request, TerritoryId, TerritoryId>; // the site, the retreat territory
using BeginWithdrawRequest = FieldRequest<wire::message::BEGIN_WITHDRAW.request, TerritoryId>;
using EndWithdrawRequest = FieldRequest<wire::message::END_WITHDRAW.request, TerritoryId>;
using GetBattleStateRequest = FieldRequest<wire::message::GET_BATTLE_STATE.request, TerritoryId>;

} // namespace client
