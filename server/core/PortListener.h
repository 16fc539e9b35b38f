#pragma once

#include <memory>

class ByteBuffer;
class ClientPort;

// Told by the server's public port of every local client that connects, of every document it
// sends and of its end.
class PortListener {
public:
    virtual ~PortListener() = default;
    // After the client has its answer.
    virtual void portConnected(std::shared_ptr<ClientPort> port) = 0;
    // The document (capacity and limit its length, position 0), after the client was released;
    // the listener may keep it.
    virtual void portMessage(ClientPort& port, std::unique_ptr<ByteBuffer> document) = 0;
    // The client has disconnected, or gone without a word: nothing more comes from it and
    // nothing can be sent to it.
    virtual void portDisconnected(ClientPort& port) = 0;
};
