#pragma once

#include "server/requests/BodilessRequest.h"

// Asks for the national summary of every nation.
class ShowSummaryRequest : public BodilessRequest {
};
