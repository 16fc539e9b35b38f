#pragma once

#include "server/requests/BodilessRequest.h"

// The player of the nation whose turn it is gives the game up.
class SurrenderRequest : public BodilessRequest {
};
