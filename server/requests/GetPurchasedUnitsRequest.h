#pragma once

#include "server/requests/BodilessRequest.h"

// Asks for the bought units that wait to be placed; anything after "Id" is ignored.
class GetPurchasedUnitsRequest : public BodilessRequest {
};
