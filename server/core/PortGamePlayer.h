#pragma once

#include "server/core/GamePlayer.h"

#include <memory>

class ClientPort;

// A player on this machine, connected through the server's public port: it may run the server's
// own affairs. A document that is no request gets no answer.
class PortGamePlayer : public GamePlayer {
public:
    PortGamePlayer(RequestDispatcher* dispatcher, std::shared_ptr<ClientPort> port);
    // Letting go of the port never waits: a client still connected lingers beside the loop.
    ~PortGamePlayer() override;

    bool isLocal() const override { return true; }
    // Answers one request that arrived through the port. What the port and the handling throw
    // passes on (port_error once the client has gone).
    void receive(std::unique_ptr<ByteBuffer> document);
    void sendViewRequest(const ByteBuffer& document) override;
    ClientPort& getPort() const { return *m_port; }

protected:
    void sendResponse(ByteBuffer& response) override;

private:
    std::shared_ptr<ClientPort> m_port;
};
