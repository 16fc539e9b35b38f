#pragma once

#include "foundation/net/SocketListener.h"

#include <memory>

class ClientSocket;

// Told of every TCP connection the server takes on and, as a SocketListener, of every connection
// that holds a whole frame, a frame too long to take, a stalled frame or the peer's end: its
// ClientSocket::receive then gives the frame or throws.
class ServerSocketListener : public SocketListener {
public:
    virtual void socketAccepted(std::shared_ptr<ClientSocket> socket) = 0;
};
