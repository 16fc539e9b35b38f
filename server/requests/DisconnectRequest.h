#pragma once

#include "server/requests/BodilessRequest.h"

// The player ends its connection.
class DisconnectRequest : public BodilessRequest {
};
