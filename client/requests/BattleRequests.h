#pragma once

#include "client/FieldRequest.h"
#include "foundation/TerritoryId.h"
#include "foundation/UnitId.h"

#include <cstdint>

namespace client {

// The requests of a battle, by number and body fields. Each names the battle by its site; the
// unit requests add a stack of the battle and a number of its units.
using BeginBattleRequest = FieldRequest<7, TerritoryId>;
using EndBattleRequest = FieldRequest<8, TerritoryId>;
using FireAttackerRequest = FieldRequest<9, TerritoryId>;
using KillAttackerRequest = FieldRequest<10, TerritoryId, UnitId, uint32_t>;
using ResurrectAttackerRequest = FieldRequest<11, TerritoryId, UnitId, uint32_t>;
using FireDefenderRequest = FieldRequest<12, TerritoryId>;
using KillDefenderRequest = FieldRequest<13, TerritoryId, UnitId, uint32_t>;
using ResurrectDefenderRequest = FieldRequest<14, TerritoryId, UnitId, uint32_t>;
using RemoveCasualtiesRequest = FieldRequest<16, TerritoryId>;
using WithdrawUnitRequest = FieldRequest<37, TerritoryId, UnitId, uint32_t>;
using ReinstateUnitRequest = FieldRequest<38, TerritoryId, UnitId, uint32_t>;
using RemoveWithdrawalsRequest = FieldRequest<39, TerritoryId, TerritoryId>; // the site, the retreat territory
using BeginWithdrawRequest = FieldRequest<40, TerritoryId>;
using EndWithdrawRequest = FieldRequest<41, TerritoryId>;
using GetBattleStateRequest = FieldRequest<65, TerritoryId>;

} // namespace client
