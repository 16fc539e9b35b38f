#pragma once

#include "server/requests/BodilessRequest.h"

// Closes the game in progress.
class CloseGameRequest : public BodilessRequest {
};
