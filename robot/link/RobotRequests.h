#pragma once

#include "client/FieldRequest.h"
#include "foundation/UnitType.h"

namespace robot {

// The queries only the robot asks, by number and body fields.
using GetUnitCostRequest = client::FieldRequest<57, UnitType>; // the price of one unit of the type
using GetMoveableUnitsRequest = client::FieldRequest<69>;      // the stacks that can still move
using GetGameMapRequest = client::FieldRequest<72>;            // the whole board

} // namespace robot
