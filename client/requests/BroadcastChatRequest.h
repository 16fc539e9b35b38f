#pragma once

#include "client/requests/FieldRequest.h"
#include "foundation/wire/WireNumbers.h"

#include <string>

namespace client {

// A chat line for every player. A text whose document would not fit the server's frame is
// refused here, before anything is sent.
class BroadcastChatRequest final : public FieldRequest<wire::message::BROADCAST_CHAT.request, std::string> {
public:
    // Throws chat_too_long when the document would exceed MAX_DOCUMENT_BYTES.
    explicit BroadcastChatRequest(const std::string& text);
};

} // namespace client
