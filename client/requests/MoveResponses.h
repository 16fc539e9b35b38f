#pragma once

#include "client/BareResponse.h"
#include "client/BeginMoveResponse.h"
#include "client/GetMoveableStateResponse.h"

namespace client {

// The responses of unit movement without a body, by response number.
using EndMoveResponse = BareResponse<3>;
using AbortMoveResponse = BareResponse<4>;
using LadeToUnitResponse = BareResponse<49>;
using LadeToMoveResponse = BareResponse<50>;
using MoveToTerritoryResponse = BareResponse<52>;
using MoveToUnitResponse = BareResponse<53>;
using LadeUnitFromResponse = BareResponse<60>;
using UnladeToTerritoryResponse = BareResponse<61>;
using ChangeMoveSizeResponse = BareResponse<73>;

} // namespace client
