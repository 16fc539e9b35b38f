#pragma once

#include "server/requests/BodilessRequest.h"

// Replaces the game in progress by a new one of the standard setup.
class NewGameRequest : public BodilessRequest {
};
