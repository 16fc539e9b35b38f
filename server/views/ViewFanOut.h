#pragma once

#include <memory>
#include <vector>

class ByteBuffer;
class GamePlayer;
class ViewRequest;

// Hands views to players one at a time, the way both delivery paths of the server core do. A
// player that is not connected gets nothing. A player whose send fails misses that view and
// every later one, and is remembered so that the core drops it once the request in hand has been
// handled; the players after it still receive the view.
class ViewFanOut {
public:
    using Players = std::vector<std::shared_ptr<GamePlayer>>;

    // While one lives, the view it names is formatted at its first send and every player it is
    // sent to meanwhile gets those same bytes. A formatting that fails fails that player's send
    // alone; the next send tries again. Throws std::bad_alloc.
    class Broadcast {
    public:
        Broadcast(ViewFanOut& fanOut, const ViewRequest& view);
        ~Broadcast();
        Broadcast(const Broadcast&) = delete;
        Broadcast& operator=(const Broadcast&) = delete;

    private:
        ViewFanOut& m_fanOut;
    };

    ViewFanOut();
    ~ViewFanOut();
    ViewFanOut(const ViewFanOut&) = delete;
    ViewFanOut& operator=(const ViewFanOut&) = delete;

    void send(GamePlayer& player, const ViewRequest& view);
    // Each player in list order, the view formatted once. The list is copied first, so a send may
    // change the original.
    void sendToEach(Players players, const ViewRequest& view);

    // The players whose send failed since the last call, each once, in the order of failure.
    std::vector<GamePlayer*> takeFailedPlayers();

private:
    bool hasFailed(const GamePlayer& player) const;
    // The view's document: the broadcast's when one of that view lives, else one formatted into
    // own.
    const ByteBuffer& documentOf(const ViewRequest& view, std::unique_ptr<ByteBuffer>& own);

    // A view of a living broadcast and its document once formatted; the innermost last.
    struct Shared {
        const ViewRequest* view;
        std::unique_ptr<ByteBuffer> document;
    };

    std::vector<GamePlayer*> m_failed;
    std::vector<Shared> m_broadcasts;
};
