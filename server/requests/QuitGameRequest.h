#pragma once

#include "server/requests/BodilessRequest.h"

// Ends the server.
class QuitGameRequest : public BodilessRequest {
};
