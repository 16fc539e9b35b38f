#pragma once

class GamePlayer;
class ViewRequest;

// The two paths on which the server core delivers views; GuiBridge sends through nothing else.
// Both are synchronous: when a call returns, the documents have been handed to the connections.
class ViewDelivery {
public:
    virtual ~ViewDelivery() = default;

    // To that player when it is connected; nothing otherwise.
    virtual void sendViewRequest(GamePlayer& player, const ViewRequest& view) = 0;
    // To the players that receive views for all: every connected player, in the order of the
    // server's player list, while no game session exists; nobody while a session waits for its
    // players; every connected joined player, in the order of joining, once the game has started.
    virtual void broadcastViewRequest(const ViewRequest& view) = 0;
};
