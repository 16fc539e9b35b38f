#pragma once

#include "foundation/containers/ByteBuffer.h"
#include "server/core/GamePlayer.h"

#include <memory>

class ClientSocket;

// A player that reached the server over TCP. Each request is received whole into the player's
// own buffer, answered, and its response sent back as one frame; the trouble it meets on the way
// is told in one line on standard output.
class SocketGamePlayer : public GamePlayer {
public:
    // The player's pointer is the lasting owner of the connection. Throws std::bad_alloc.
    SocketGamePlayer(RequestDispatcher* dispatcher, std::shared_ptr<ClientSocket> socket);
    ~SocketGamePlayer() override;

    // Reads and answers one request. What the connection and the handling throw passes on.
    void receive();
    void sendViewRequest(const ByteBuffer& document) override;
    ClientSocket& getSocket() const { return *m_socket; }

protected:
    void sendResponse(ByteBuffer& response) override;

private:
    std::shared_ptr<ClientSocket> m_socket;
    ByteBuffer m_buffer;
};
