#pragma once

class Socket;

// Told by the wait loop that a socket has become readable.
class SocketListener {
public:
    virtual ~SocketListener() = default;
    virtual void socketReady(Socket& socket) = 0;
};
