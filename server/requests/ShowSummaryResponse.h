#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a ShowSummaryRequest: accepted or not, and why.
class ShowSummaryResponse : public GameMasterResponse {
public:
    ShowSummaryResponse() : GameMasterResponse(GameMasterResponseId::SHOW_SUMMARY) {}
};
