#pragma once

#include "server/requests/BodilessRequest.h"

// Asks for every stack that may still move.
class GetMoveableUnitsRequest : public BodilessRequest {
};
