#pragma once

#include "server/requests/GameMasterResponse.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to a BroadcastChatRequest: accepted or not, and why.
class BroadcastChatResponse : public GameMasterResponse {
public:
    BroadcastChatResponse() : GameMasterResponse(GameMasterResponseId::BROADCAST_CHAT) {}
};
