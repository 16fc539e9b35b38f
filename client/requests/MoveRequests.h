#pragma once

#include "client/requests/FieldRequest.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>

namespace client {

// The requests of unit movement, by number and body fields.
using BeginMoveRequest = FieldRequest<wire::message::BEGIN_MOVE.request, UnitId>;                          // the stack to start moving
using EndMoveRequest = FieldRequest<wire::message::END_MOVE.request, UnitMoveId>;
using AbortMoveRequest = FieldRequest<wire::message::ABORT_MOVE.request, UnitMoveId>;
using LadeToUnitRequest = FieldRequest<wire::message::LADE_TO_UNIT.request, UnitMoveId, UnitId>;            // the move, the carrier or transport
using LadeToMoveRequest = FieldRequest<wire::message::LADE_TO_MOVE.request, UnitMoveId, UnitMoveId>;        // the move, the other move
using GetMoveableStateRequest = FieldRequest<wire::message::GET_MOVEABLE_STATE.request, UnitId>;
using MoveToTerritoryRequest = FieldRequest<wire::message::MOVE_TO_TERRITORY.request, UnitMoveId, TerritoryId>;
using MoveToUnitRequest = FieldRequest<wire::message::MOVE_TO_UNIT.request, UnitMoveId, UnitId>;
using LadeUnitFromRequest = FieldRequest<wire::message::LADE_UNIT_FROM.request, UnitMoveId, UnitId, uint32_t>; // the move, the stack, how many
using UnladeToTerritoryRequest = FieldRequest<wire::message::UNLADE_TO_TERRITORY.request, UnitMoveId, TerritoryId>;
using ChangeMoveSizeRequest = FieldRequest<wire::message::CHANGE_MOVE_SIZE.request, UnitMoveId, int32_t>;       // the move, units to add (negative: take out)

} // namespace client
