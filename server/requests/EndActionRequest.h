#pragma once

#include "server/requests/BodilessRequest.h"

// Ends the phase of the nation whose turn it is.
class EndActionRequest : public BodilessRequest {
};
