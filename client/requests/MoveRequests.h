#pragma once

#include "client/FieldRequest.h"
#include "foundation/TerritoryId.h"
#include "foundation/UnitId.h"
#include "foundation/UnitMoveId.h"

#include <cstdint>

namespace client {

// The requests of unit movement, by number and body fields.
using BeginMoveRequest = FieldRequest<1, UnitId>;                          // the stack to start moving
using EndMoveRequest = FieldRequest<3, UnitMoveId>;
using AbortMoveRequest = FieldRequest<4, UnitMoveId>;
using LadeToUnitRequest = FieldRequest<48, UnitMoveId, UnitId>;            // the move, the carrier or transport
using LadeToMoveRequest = FieldRequest<49, UnitMoveId, UnitMoveId>;        // the move, the other move
using GetMoveableStateRequest = FieldRequest<50, UnitId>;
using MoveToTerritoryRequest = FieldRequest<51, UnitMoveId, TerritoryId>;
using MoveToUnitRequest = FieldRequest<52, UnitMoveId, UnitId>;
using LadeUnitFromRequest = FieldRequest<58, UnitMoveId, UnitId, uint32_t>; // the move, the stack, how many
using UnladeToTerritoryRequest = FieldRequest<59, UnitMoveId, TerritoryId>;
using ChangeMoveSizeRequest = FieldRequest<71, UnitMoveId, int32_t>;       // the move, units to add (negative: take out)

} // namespace client
