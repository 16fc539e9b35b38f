#pragma once

#include "server/core/PortListener.h"
#include "server/core/ServerSocketListener.h"
#include "server/requests/GameMasterOperations.h"
#include "server/requests/TurnRequestsFwd.h"
#include "server/sequence/GameOverListener.h"
#include "server/views/ViewDelivery.h"
#include "server/views/ViewFanOut.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ActionId;
class PortGamePlayer;
class SocketGamePlayer;
class Dice;
class GameModel;
class GameOverStats;
class GameSession;
class GameTurn;
class GuiBridge;
class RequestDispatcher;
class BackgroundSaves;
class SystemProcess;
class GamePlayer;
class ShowSummaryRequest;
class ShowSummaryResponse;
class SurrenderRequest;
class SurrenderResponse;
class NewGameRequest;
class NewGameResponse;
class OpenGameRequest;
class OpenGameResponse;
class CloseGameRequest;
class CloseGameResponse;
class QuitGameRequest;
class QuitGameResponse;
class ScrollMapRequest;
class ScrollMapResponse;
class GetUnitCostRequest;
class GetUnitCostResponse;
class JoinGameRequest;
class JoinGameResponse;
class LeaveGameRequest;
class LeaveGameResponse;
class ConnectRequest;
class ConnectResponse;
class DisconnectRequest;
class DisconnectResponse;
class BroadcastChatRequest;
class BroadcastChatResponse;
class GetGameMapRequest;
class GetGameMapResponse;

// The server's central object: it owns the request dispatcher, the view sender, the dice, the
// game session while a game exists, and the players in the order they were taken on. It decides
// the requests that manage players and games, hands those of the game to the session, and
// delivers every view. Dropping a player and releasing or replacing the session (with its turn)
// are recorded while a request or a delivery is handled and carried out once it is over, so
// nothing is deleted under a running call.
class GameMaster : public GameMasterOperations, public ViewDelivery, public GameOverListener, public ServerSocketListener, public PortListener {
public:
    using Players = std::vector<std::shared_ptr<GamePlayer>>;
    using TurnMaker = std::function<std::unique_ptr<GameTurn>(GameSession&)>;

    // Games get their turns from the maker; without one, a RefereeTurn. Every game rolls the
    // given dice; without them, dice seeded from the system's entropy.
    explicit GameMaster(TurnMaker makeTurn = {});
    GameMaster(TurnMaker makeTurn, std::unique_ptr<Dice> dice);
    ~GameMaster() override;
    GameMaster(const GameMaster&) = delete;
    GameMaster& operator=(const GameMaster&) = delete;

    // The program's GameMaster (createGameMaster), or none.
    static GameMaster* getInstance();
    // Every request and response document echoed on standard output; every view.
    static void setServerLogging(bool on);
    static void setViewLogging(bool on);
    static bool isServerLogging();
    static bool isViewLogging();

    // What answers the requests of every player.
    RequestDispatcher& getDispatcher() { return *m_dispatcher; }
    // Taking on a new connection's player, at the end of the list; not connected yet.
    void addPlayer(const std::shared_ptr<GamePlayer>& player);
    const Players& getPlayers() const { return m_players; }
    bool hasPlayer(const GamePlayer* player) const;
    // The list's pointer to the player, or none.
    std::shared_ptr<GamePlayer> getPlayer(const GamePlayer* player) const;
    // Runs what arrived on the player's connection (its receive: the request handled and the
    // response sent); a failure drops the player. Then carries out what was recorded meanwhile.
    void serve(GamePlayer& player, const std::function<void()>& arrival);
    // The player gets no view and has no request carried out from now on; it leaves its game
    // (freeing its nations) and the player list once the handling in progress is over.
    void dropPlayer(GamePlayer& player);

    // The transports' players: a TCP connection or a port client taken on becomes a player at
    // the end of the list; what arrives on its connection is served as its arrival; a port
    // client that has gone is dropped.
    void socketAccepted(std::shared_ptr<ClientSocket> socket) override;
    void socketReady(Socket& socket) override;
    void portConnected(std::shared_ptr<ClientPort> port) override;
    void portMessage(ClientPort& port, std::unique_ptr<ByteBuffer> document) override;
    void portDisconnected(ClientPort& port) override;
    // The player of that connection, or none.
    std::shared_ptr<SocketGamePlayer> findSocketPlayer(const Socket& socket) const;
    std::shared_ptr<PortGamePlayer> findPortPlayer(const ClientPort& port) const;

    // Where saves are written from now on, beside the loop (none: in the request itself).
    void setSaves(BackgroundSaves* saves) { m_saves = saves; }
    // The file of a save of that ticket is written, or could not be: its player's response goes.
    void saveFinished(uint64_t ticket, bool replaced, bool targetExists);

    // The address sent in the ConnectResponse: the listening socket's, "N/A" without one.
    void setAddress(std::string address) { m_address = std::move(address); }
    // The QuitGame request and the break signal set it; it is never cleared.
    void quit() { m_quit = true; }
    bool isQuitting() const { return m_quit; }
    // Wait steps of the process until quit is set (tested before each step, so the request that
    // set it is answered first) or the process is done; then shutdown.
    void run(SystemProcess& process);
    // The end of the run: the game goes without views, every connected player gets the
    // ShutdownRequest, and the players are released.
    void shutdown();

    GameSession* getSession() const { return m_session.get(); }
    // The game is over: the joined players are told, their views closed, the game released.
    void stopGame(const GameOverStats& stats);
    // The turn of the game found a winner: stopGame.
    void gameOver(const GameOverStats& stats) override;
    // Closes the game in progress, if any, after a request failed inside the game.
    virtual void closeSession();

    void sendViewRequest(GamePlayer& player, const ViewRequest& view) override;
    void broadcastViewRequest(const ViewRequest& view) override;

    // The requests decided here; each takes the sending player, the request as read and the
    // response to fill.
    virtual void surrender(GamePlayer* sender, const SurrenderRequest& request, SurrenderResponse& response);
    virtual void newGame(GamePlayer* sender, const NewGameRequest& request, NewGameResponse& response);
    virtual void openGame(GamePlayer* sender, const OpenGameRequest& request, OpenGameResponse& response);
    virtual void closeGame(GamePlayer* sender, const CloseGameRequest& request, CloseGameResponse& response);
    virtual void quitGame(GamePlayer* sender, const QuitGameRequest& request, QuitGameResponse& response);
    virtual void joinGame(GamePlayer* sender, const JoinGameRequest& request, JoinGameResponse& response);
    virtual void leaveGame(GamePlayer* sender, const LeaveGameRequest& request, LeaveGameResponse& response);
    virtual void connect(GamePlayer* sender, const ConnectRequest& request, ConnectResponse& response);
    virtual void disconnect(GamePlayer* sender, const DisconnectRequest& request, DisconnectResponse& response);
    // The requests of the game: passed to the session when the sender is connected and a game
    // exists; SaveGame, BroadcastChat and ScrollMap also only from a joined player or a local
    // client.
    virtual void beginMove(GamePlayer* sender, const BeginMoveRequest& request, BeginMoveResponse& response);
    virtual void endMove(GamePlayer* sender, const EndMoveRequest& request, EndMoveResponse& response);
    virtual void abortMove(GamePlayer* sender, const AbortMoveRequest& request, AbortMoveResponse& response);
    virtual void showSummary(GamePlayer* sender, const ShowSummaryRequest& request, ShowSummaryResponse& response);
    virtual void beginBattle(GamePlayer* sender, const BeginBattleRequest& request, BeginBattleResponse& response);
    virtual void endBattle(GamePlayer* sender, const EndBattleRequest& request, EndBattleResponse& response);
    virtual void fireAttacker(GamePlayer* sender, const FireAttackerRequest& request, FireAttackerResponse& response);
    virtual void killAttacker(GamePlayer* sender, const KillAttackerRequest& request, KillAttackerResponse& response);
    virtual void resurrectAttacker(GamePlayer* sender, const ResurrectAttackerRequest& request,
                                   ResurrectAttackerResponse& response);
    virtual void fireDefender(GamePlayer* sender, const FireDefenderRequest& request, FireDefenderResponse& response);
    virtual void killDefender(GamePlayer* sender, const KillDefenderRequest& request, KillDefenderResponse& response);
    virtual void resurrectDefender(GamePlayer* sender, const ResurrectDefenderRequest& request,
                                   ResurrectDefenderResponse& response);
    virtual void removeCasualties(GamePlayer* sender, const RemoveCasualtiesRequest& request,
                                  RemoveCasualtiesResponse& response);
    virtual void endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response);
    virtual void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response);
    virtual void scrollMap(GamePlayer* sender, const ScrollMapRequest& request, ScrollMapResponse& response);
    virtual void getPurchasedUnits(GamePlayer* sender, const GetPurchasedUnitsRequest& request,
                                   GetPurchasedUnitsResponse& response);
    virtual void withdrawUnit(GamePlayer* sender, const WithdrawUnitRequest& request, WithdrawUnitResponse& response);
    virtual void reinstateUnit(GamePlayer* sender, const ReinstateUnitRequest& request,
                               ReinstateUnitResponse& response);
    virtual void removeWithdrawals(GamePlayer* sender, const RemoveWithdrawalsRequest& request,
                                   RemoveWithdrawalsResponse& response);
    virtual void beginWithdraw(GamePlayer* sender, const BeginWithdrawRequest& request,
                               BeginWithdrawResponse& response);
    virtual void endWithdraw(GamePlayer* sender, const EndWithdrawRequest& request, EndWithdrawResponse& response);
    virtual void getAttackers(GamePlayer* sender, const GetAttackersRequest& request, GetAttackersResponse& response);
    virtual void getDefenders(GamePlayer* sender, const GetDefendersRequest& request, GetDefendersResponse& response);
    virtual void ladeToUnit(GamePlayer* sender, const LadeToUnitRequest& request, LadeToUnitResponse& response);
    virtual void ladeToMove(GamePlayer* sender, const LadeToMoveRequest& request, LadeToMoveResponse& response);
    virtual void getMoveableState(GamePlayer* sender, const GetMoveableStateRequest& request,
                                  GetMoveableStateResponse& response);
    virtual void moveToTerritory(GamePlayer* sender, const MoveToTerritoryRequest& request,
                                 MoveToTerritoryResponse& response);
    virtual void moveToUnit(GamePlayer* sender, const MoveToUnitRequest& request, MoveToUnitResponse& response);
    virtual void buyUnit(GamePlayer* sender, const BuyUnitRequest& request, BuyUnitResponse& response);
    virtual void sellUnit(GamePlayer* sender, const SellUnitRequest& request, SellUnitResponse& response);
    virtual void deployUnit(GamePlayer* sender, const DeployUnitRequest& request, DeployUnitResponse& response);
    virtual void recallUnit(GamePlayer* sender, const RecallUnitRequest& request, RecallUnitResponse& response);
    virtual void getUnitCost(GamePlayer* sender, const GetUnitCostRequest& request, GetUnitCostResponse& response);
    virtual void ladeUnitFrom(GamePlayer* sender, const LadeUnitFromRequest& request, LadeUnitFromResponse& response);
    virtual void unladeToTerritory(GamePlayer* sender, const UnladeToTerritoryRequest& request,
                                   UnladeToTerritoryResponse& response);
    virtual void getBattleState(GamePlayer* sender, const GetBattleStateRequest& request,
                                GetBattleStateResponse& response);
    virtual void setInvestment(GamePlayer* sender, const SetInvestmentRequest& request,
                               SetInvestmentResponse& response);
    virtual void getMoveableUnits(GamePlayer* sender, const GetMoveableUnitsRequest& request,
                                  GetMoveableUnitsResponse& response);
    virtual void broadcastChat(GamePlayer* sender, const BroadcastChatRequest& request,
                               BroadcastChatResponse& response);
    virtual void changeMoveSize(GamePlayer* sender, const ChangeMoveSizeRequest& request,
                                ChangeMoveSizeResponse& response);
    virtual void getGameMap(GamePlayer* sender, const GetGameMapRequest& request, GetGameMapResponse& response);

private:
    // A player that is not connected, or that is not in the list, has no request carried out.
    bool isSeated(const GamePlayer* sender) const;
    // While a game exists, only its joined players and local clients run its affairs.
    bool mayManage(const GamePlayer* sender) const;
    bool hasJoined(const GamePlayer* sender) const;
    void replaceSession(std::unique_ptr<GameSession> session);
    // The game goes at once for every caller; its object when nothing is being handled.
    void releaseSession();
    void whileHandling(const std::function<void()>& work);
    void endHandling();
    // Carries out the drops and releases recorded, until none is left.
    void settle();
    void settleRecorded();
    void completeDrop(GamePlayer* player);
    std::unique_ptr<GameSession> makeSession();
    std::unique_ptr<GameSession> makeSession(std::unique_ptr<GameModel> model, const ActionId& saved);
    // The maker's turns tell this GameMaster when a team has won.
    TurnMaker reportingGameOver(TurnMaker makeTurn);

    TurnMaker m_makeTurn;
    std::unique_ptr<RequestDispatcher> m_dispatcher;
    std::unique_ptr<GuiBridge> m_bridge;
    std::unique_ptr<Dice> m_dice;
    std::unique_ptr<GameSession> m_session;
    std::vector<std::unique_ptr<GameSession>> m_retiredSessions;
    Players m_players;
    ViewFanOut m_fanOut;
    std::vector<GamePlayer*> m_pendingDrops;
    std::string m_address;
    BackgroundSaves* m_saves = nullptr;
    unsigned m_handling = 0;
    bool m_settling = false;
    bool m_quit = false;
};

// Makes the program's GameMaster, rolling the given dice; what its construction throws passes
// on, leaving none.
GameMaster& createGameMaster(std::unique_ptr<Dice> dice);
// Deletes the program's GameMaster; nothing when there is none.
void destroyGameMaster();
