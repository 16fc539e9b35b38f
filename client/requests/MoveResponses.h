#pragma once

#include "client/requests/BareResponse.h"
#include "client/requests/BeginMoveResponse.h"
#include "client/requests/GetMoveableStateResponse.h"
#include "foundation/wire/WireNumbers.h"

namespace client {

// The responses of unit movement without a body, by response number.
using EndMoveResponse = BareResponse<wire::message::END_MOVE.response>;
using AbortMoveResponse = BareResponse<wire::message::ABORT_MOVE.response>;
using LadeToUnitResponse = BareResponse<wire::message::LADE_TO_UNIT.response>;
using LadeToMoveResponse = BareResponse<wire::message::LADE_TO_MOVE.response>;
using MoveToTerritoryResponse = BareResponse<wire::message::MOVE_TO_TERRITORY.response>;
using MoveToUnitResponse = BareResponse<wire::message::MOVE_TO_UNIT.response>;
using LadeUnitFromResponse = BareResponse<wire::message::LADE_UNIT_FROM.response>;
using UnladeToTerritoryResponse = BareResponse<wire::message::UNLADE_TO_TERRITORY.response>;
using ChangeMoveSizeResponse = BareResponse<wire::message::CHANGE_MOVE_SIZE.response>;

} // namespace client
