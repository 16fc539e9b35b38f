#pragma once

#include <memory>
#include <vector>

class GamePlayer;
class ViewRequest;

// Hands views to players one at a time, the way both delivery paths of the server core do. A
// player that is not connected gets nothing. A player whose send fails misses that view and
// every later one, and is remembered so that the core drops it once the request in hand has been
// handled; the players after it still receive the view.
class ViewFanOut {
public:
    using Players = std::vector<std::shared_ptr<GamePlayer>>;

    void send(GamePlayer& player, const ViewRequest& view);
    // Each player in list order. The list is copied first, so a send may change the original.
    void sendToEach(Players players, const ViewRequest& view);

    // The players whose send failed since the last call, each once, in the order of failure.
    std::vector<GamePlayer*> takeFailedPlayers();

private:
    bool hasFailed(const GamePlayer& player) const;

    std::vector<GamePlayer*> m_failed;
};
