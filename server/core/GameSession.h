#pragma once

#include "foundation/ids/ActionId.h"
#include "server/core/GameTurn.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Dice;
class GameMaster;
class GameModel;
class GameOverStats;
class GamePlayer;
class GameTurn;
class GuiBridge;
class NationId;
class ViewRequest;
class ShowSummaryRequest;
class ShowSummaryResponse;
class ScrollMapRequest;
class ScrollMapResponse;
class GetUnitCostRequest;
class GetUnitCostResponse;
class BroadcastChatRequest;
class BroadcastChatResponse;
class GetGameMapRequest;
class GetGameMapResponse;
class SurrenderRequest;
class SurrenderResponse;

// The one game on the server: its board, its turn, the players who joined it in the order of
// joining, the phase at which the turn begins and whether the game runs. While it waits,
// players join and leave and views for all go to nobody; once the joined players hold all five
// playing nations it runs, and every request of the game reaches the turn after its checks.
class GameSession {
public:
    using TurnMaker = std::function<std::unique_ptr<GameTurn>(GameSession&)>;

    // A new game from the standard setup, the Soviet Union to move first, at research.
    GameSession(GameMaster& gameMaster, Dice& dice, GuiBridge& bridge, TurnMaker makeTurn);
    // A saved game, read already: the model holds its current nation; the turn begins at saved.
    GameSession(GameMaster& gameMaster, Dice& dice, GuiBridge& bridge, TurnMaker makeTurn,
                std::unique_ptr<GameModel> model, const ActionId& saved);
    // Sends no views.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The five nations that take turns.
    static bool isPlayingNation(const NationId& nation);

    Dice& getDice() { return m_dice; }
    GuiBridge& getGuiBridge() { return m_bridge; }
    GameModel& getGameModel() { return *m_model; }
    GameMaster& getGameMaster() { return m_gameMaster; }
    bool isStarted() const { return m_started; }
    const ActionId& getSavedAction() const { return m_savedAction; }

    // Joins the player while the game waits and shows it the board; false when it runs.
    bool addPlayer(const std::shared_ptr<GamePlayer>& player);
    // Takes a joined player out of the game and closes its view; false when it has not joined.
    bool removePlayer(const std::shared_ptr<GamePlayer>& player);
    bool hasPlayer(const GamePlayer* player) const;
    bool isNationTaken(const NationId& nation) const;
    // The playing nations that joined players hold, each counted once.
    uint32_t getNationCount() const;

    // Starts a waiting game at the saved phase: StartGame, the phase's own views, Refresh.
    // False, sending nothing, when it runs already.
    bool start();
    // A running game goes back to waiting, to resume at the start of the phase in progress; the
    // players still joined are shown the board anew. The turn it replaces lives on until
    // releaseRetiredTurns.
    void leave();
    // Frees the turns that leave replaced; called once no request is being handled.
    void releaseRetiredTurns();
    // A running game is over: StopGame with the outcome, then Refresh.
    void stopGame(const GameOverStats& stats);
    // Only the player of the current nation in a running game; the other team wins.
    void surrender(GamePlayer* sender, const SurrenderRequest& request, SurrenderResponse& response);
    // A CloseView to each joined player, then nobody is joined.
    void closeViews();
    // To every joined player once the game runs; to nobody while it waits.
    void broadcastViewRequest(const ViewRequest& view);

    // Requests of the game. Each is refused before the start; those of the turn and of a battle
    // also come only from a joined player, and those of the turn from the current nation's.
#define ZEL_DECLARE_TURN_REQUEST(Kind, name)                                                            \
    void name(GamePlayer* sender, const Kind##Request& request, Kind##Response& response);
    ZEL_TURN_REQUESTS(ZEL_DECLARE_TURN_REQUEST)
#undef ZEL_DECLARE_TURN_REQUEST
    void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response);
    void showSummary(GamePlayer* sender, const ShowSummaryRequest& request, ShowSummaryResponse& response);
    void scrollMap(GamePlayer* sender, const ScrollMapRequest& request, ScrollMapResponse& response);
    void getUnitCost(GamePlayer* sender, const GetUnitCostRequest& request, GetUnitCostResponse& response);
    void broadcastChat(GamePlayer* sender, const BroadcastChatRequest& request, BroadcastChatResponse& response);
    void getGameMap(GamePlayer* sender, const GetGameMapRequest& request, GetGameMapResponse& response);

private:
    template <typename Request, typename Response>
    using Post = void (GameTurn::*)(GamePlayer*, const Request&, Response&);

    // Hands the request to the turn when the game runs and the sender joined it; with
    // ofCurrentNation, only when the sender also plays the nation whose turn it is.
    template <typename Request, typename Response>
    void passOn(Post<Request, Response> post, bool ofCurrentNation, GamePlayer* sender, const Request& request,
                Response& response);
    bool playsCurrentNation(const GamePlayer* sender) const;

    GameMaster& m_gameMaster;
    Dice& m_dice;
    GuiBridge& m_bridge;
    TurnMaker m_makeTurn;
    std::unique_ptr<GameModel> m_model;
    std::unique_ptr<GameTurn> m_turn;
    std::vector<std::unique_ptr<GameTurn>> m_retiredTurns;
    std::vector<std::shared_ptr<GamePlayer>> m_joined;
    ActionId m_savedAction;
    bool m_started = false;
};
