#pragma once

#include "server/requests/FieldRequest.h"

#include <string>

// A chat line for every joined player.
class BroadcastChatRequest : public FieldRequest<std::string> {
public:
    using FieldRequest::FieldRequest;

    // The text, as the parser delivered it.
    const std::string& getText() const { return field<0>(); }
};
