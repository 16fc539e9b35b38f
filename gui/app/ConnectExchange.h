#pragma once

#include <memory>

namespace client {
class ConnectResponse;
class GameMasterRequest;
} // namespace client

// The protocol's connect exchange on the client's connection: the client core is one.
class ConnectExchange {
public:
    virtual ~ConnectExchange() = default;
    // Sends the request and waits for the answer (views that come meanwhile wait); the response,
    // or null when none or another kind came. An accepted one is kept for the about dialogs.
    virtual std::unique_ptr<client::ConnectResponse> doConnectRequest(
        std::unique_ptr<client::GameMasterRequest> request) = 0;
};
