#pragma once

#include "server/requests/BodilessRequest.h"

// Asks for the whole board.
class GetGameMapRequest : public BodilessRequest {
};
