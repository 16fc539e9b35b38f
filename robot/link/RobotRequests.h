#pragma once

#include "client/requests/FieldRequest.h"
#include "foundation/ids/UnitType.h"
#include "foundation/wire/WireNumbers.h"

namespace robot {

// The queries only the robot asks, by number and body fields.
using GetUnitCostRequest = client::FieldRequest<wire::message::GET_UNIT_COST.request, UnitType>; // the price of one unit of the type
using GetMoveableUnitsRequest = client::FieldRequest<wire::message::GET_MOVEABLE_UNITS.request>; // the stacks that can still move
using GetGameMapRequest = client::FieldRequest<wire::message::GET_GAME_MAP.request>; // the whole board

} // namespace robot
