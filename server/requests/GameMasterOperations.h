/*
 * Forms the abstract boundary between the code that reads requests and the code that runs the
 * game. For each kind the caller passes the request it has read and a response of the matching
 * type, and the result travels back through that response, since the operations return nothing. A
 * response starts refused, so an operation that returns without calling setAccepted has answered
 * no. Only closeSession stands outside this pattern, having neither a sender nor a response. The
 * interface holds no state and enforces no order of calls, so checking whether a request fits the
 * moment is left to the implementation.
 */
#pragma once

#include "server/requests/TurnRequestsFwd.h"

// Bare names are enough here, because the signatures use these types only through pointers and
// references; a source file that reads a request or fills a response needs the header of that kind
// as well. Kinds absent from this list, such as BeginMoveRequest or DeployUnitResponse, are used
// below all the same, so their declarations have to come in through TurnRequestsFwd.h.
class GamePlayer;
class BroadcastChatRequest;
class BroadcastChatResponse;
class CloseGameRequest;
class CloseGameResponse;
class ConnectRequest;
class ConnectResponse;
class DisconnectRequest;
class DisconnectResponse;
class GetGameMapRequest;
class GetGameMapResponse;
class GetUnitCostRequest;
class GetUnitCostResponse;
class JoinGameRequest;
class JoinGameResponse;
class LeaveGameRequest;
class LeaveGameResponse;
class NewGameRequest;
class NewGameResponse;
class OpenGameRequest;
class OpenGameResponse;
class QuitGameRequest;
class QuitGameResponse;
class ScrollMapRequest;
class ScrollMapResponse;
class ShowSummaryRequest;
class ShowSummaryResponse;
class SurrenderRequest;
class SurrenderResponse;

// What the dispatcher calls: one operation per request kind, named after the kind, with the
// sending player, the request as read and the response to fill. GameMaster implements it.
class GameMasterOperations {
public:
    // Virtual so that deleting an implementation through a GameMasterOperations pointer runs its
    // own destructor too.
    virtual ~GameMasterOperations() = default;

    // Closes the game in progress, if any, after a request failed inside the game.
    virtual void closeSession() = 0;

    // All operations are pure virtual: adding one here makes every implementing class abstract
    // until it overrides it. The request is const because it is input only. Each kind has its own
    // pair of types, so the compiler rejects a call that joins the request of one kind with the
    // response of another.
    virtual void surrender(GamePlayer* sender, const SurrenderRequest& request, SurrenderResponse& response) = 0;
    virtual void newGame(GamePlayer* sender, const NewGameRequest& request, NewGameResponse& response) = 0;
    virtual void openGame(GamePlayer* sender, const OpenGameRequest& request, OpenGameResponse& response) = 0;
    // Unlike closeSession, this is asked for by a player and has to be answered: the response says
    // whether the game was closed. closeSession has no response to fill, so it cannot report a
    // refusal.
    virtual void closeGame(GamePlayer* sender, const CloseGameRequest& request, CloseGameResponse& response) = 0;
    virtual void quitGame(GamePlayer* sender, const QuitGameRequest& request, QuitGameResponse& response) = 0;
    virtual void joinGame(GamePlayer* sender, const JoinGameRequest& request, JoinGameResponse& response) = 0;
    virtual void leaveGame(GamePlayer* sender, const LeaveGameRequest& request, LeaveGameResponse& response) = 0;
    // ConnectResponse writes its body whether the request was accepted or refused, so a refusal
    // can still tell the client which release the server speaks, provided setRelease was called.
    virtual void connect(GamePlayer* sender, const ConnectRequest& request, ConnectResponse& response) = 0;
    virtual void disconnect(GamePlayer* sender, const DisconnectRequest& request, DisconnectResponse& response) = 0;
    virtual void beginMove(GamePlayer* sender, const BeginMoveRequest& request, BeginMoveResponse& response) = 0;
    virtual void endMove(GamePlayer* sender, const EndMoveRequest& request, EndMoveResponse& response) = 0;
    virtual void abortMove(GamePlayer* sender, const AbortMoveRequest& request, AbortMoveResponse& response) = 0;
    virtual void showSummary(GamePlayer* sender, const ShowSummaryRequest& request, ShowSummaryResponse& response) = 0;
    virtual void beginBattle(GamePlayer* sender, const BeginBattleRequest& request, BeginBattleResponse& response) = 0;
    virtual void endBattle(GamePlayer* sender, const EndBattleRequest& request, EndBattleResponse& response) = 0;
    // FireAttackerRequest and FireDefenderRequest both add nothing to BattleRequest, so the side
    // that rolls is known only from which operation is called, not from anything in the request.
    virtual void fireAttacker(GamePlayer* sender, const FireAttackerRequest& request,
                              FireAttackerResponse& response) = 0;
    virtual void killAttacker(GamePlayer* sender, const KillAttackerRequest& request,
                              KillAttackerResponse& response) = 0;
    virtual void resurrectAttacker(GamePlayer* sender, const ResurrectAttackerRequest& request,
                                   ResurrectAttackerResponse& response) = 0;
    virtual void fireDefender(GamePlayer* sender, const FireDefenderRequest& request,
                              FireDefenderResponse& response) = 0;
    virtual void killDefender(GamePlayer* sender, const KillDefenderRequest& request,
                              KillDefenderResponse& response) = 0;
    virtual void resurrectDefender(GamePlayer* sender, const ResurrectDefenderRequest& request,
                                   ResurrectDefenderResponse& response) = 0;
    virtual void removeCasualties(GamePlayer* sender, const RemoveCasualtiesRequest& request,
                                  RemoveCasualtiesResponse& response) = 0;
    // EndActionRequest adds no fields of its own, so the sender is what shows who asks; whether
    // that player may end the phase has to be judged from the state of the game.
    virtual void endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response) = 0;
    virtual void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response) = 0;
    virtual void scrollMap(GamePlayer* sender, const ScrollMapRequest& request, ScrollMapResponse& response) = 0;
    virtual void getPurchasedUnits(GamePlayer* sender, const GetPurchasedUnitsRequest& request,
                                   GetPurchasedUnitsResponse& response) = 0;
    virtual void withdrawUnit(GamePlayer* sender, const WithdrawUnitRequest& request,
                              WithdrawUnitResponse& response) = 0;
    virtual void reinstateUnit(GamePlayer* sender, const ReinstateUnitRequest& request,
                               ReinstateUnitResponse& response) = 0;
    virtual void removeWithdrawals(GamePlayer* sender, const RemoveWithdrawalsRequest& request,
                                   RemoveWithdrawalsResponse& response) = 0;
    virtual void beginWithdraw(GamePlayer* sender, const BeginWithdrawRequest& request,
                               BeginWithdrawResponse& response) = 0;
    virtual void endWithdraw(GamePlayer* sender, const EndWithdrawRequest& request, EndWithdrawResponse& response) = 0;
    virtual void getAttackers(GamePlayer* sender, const GetAttackersRequest& request,
                              GetAttackersResponse& response) = 0;
    virtual void getDefenders(GamePlayer* sender, const GetDefendersRequest& request,
                              GetDefendersResponse& response) = 0;
    virtual void ladeToUnit(GamePlayer* sender, const LadeToUnitRequest& request, LadeToUnitResponse& response) = 0;
    virtual void ladeToMove(GamePlayer* sender, const LadeToMoveRequest& request, LadeToMoveResponse& response) = 0;
    virtual void getMoveableState(GamePlayer* sender, const GetMoveableStateRequest& request,
                                  GetMoveableStateResponse& response) = 0;
    virtual void moveToTerritory(GamePlayer* sender, const MoveToTerritoryRequest& request,
                                 MoveToTerritoryResponse& response) = 0;
    virtual void moveToUnit(GamePlayer* sender, const MoveToUnitRequest& request, MoveToUnitResponse& response) = 0;
    virtual void buyUnit(GamePlayer* sender, const BuyUnitRequest& request, BuyUnitResponse& response) = 0;
    virtual void sellUnit(GamePlayer* sender, const SellUnitRequest& request, SellUnitResponse& response) = 0;
    // The request class hands over unit type, count and territory as read and checks no ranges, so
    // a count of 0 is for the implementation to judge.
    virtual void deployUnit(GamePlayer* sender, const DeployUnitRequest& request, DeployUnitResponse& response) = 0;
    virtual void recallUnit(GamePlayer* sender, const RecallUnitRequest& request, RecallUnitResponse& response) = 0;
    virtual void getUnitCost(GamePlayer* sender, const GetUnitCostRequest& request, GetUnitCostResponse& response) = 0;
    virtual void ladeUnitFrom(GamePlayer* sender, const LadeUnitFromRequest& request,
                              LadeUnitFromResponse& response) = 0;
    virtual void unladeToTerritory(GamePlayer* sender, const UnladeToTerritoryRequest& request,
                                   UnladeToTerritoryResponse& response) = 0;
    virtual void getBattleState(GamePlayer* sender, const GetBattleStateRequest& request,
                                GetBattleStateResponse& response) = 0;
    virtual void setInvestment(GamePlayer* sender, const SetInvestmentRequest& request,
                               SetInvestmentResponse& response) = 0;
    virtual void getMoveableUnits(GamePlayer* sender, const GetMoveableUnitsRequest& request,
                                  GetMoveableUnitsResponse& response) = 0;
    virtual void broadcastChat(GamePlayer* sender, const BroadcastChatRequest& request,
                               BroadcastChatResponse& response) = 0;
    virtual void changeMoveSize(GamePlayer* sender, const ChangeMoveSizeRequest& request,
                                ChangeMoveSizeResponse& response) = 0;
    // A further kind needs more than an operation here: its two classes must be declared, and it
    // needs a constant in both GameMasterRequestId and GameMasterResponseId, each filled from a
    // row in wire::message.
    virtual void getGameMap(GamePlayer* sender, const GetGameMapRequest& request, GetGameMapResponse& response) = 0;
};
