#pragma once

#include "server/requests/BodilessRequest.h"

// The player leaves the game it joined.
class LeaveGameRequest : public BodilessRequest {
};
