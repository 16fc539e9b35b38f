#pragma once

class GamePlayer;
class BeginMoveRequest;
class BeginMoveResponse;
class EndMoveRequest;
class EndMoveResponse;
class AbortMoveRequest;
class AbortMoveResponse;
class ShowSummaryRequest;
class ShowSummaryResponse;
class BeginBattleRequest;
class BeginBattleResponse;
class EndBattleRequest;
class EndBattleResponse;
class FireAttackerRequest;
class FireAttackerResponse;
class KillAttackerRequest;
class KillAttackerResponse;
class ResurrectAttackerRequest;
class ResurrectAttackerResponse;
class FireDefenderRequest;
class FireDefenderResponse;
class KillDefenderRequest;
class KillDefenderResponse;
class ResurrectDefenderRequest;
class ResurrectDefenderResponse;
class RemoveCasualtiesRequest;
class RemoveCasualtiesResponse;
class SurrenderRequest;
class SurrenderResponse;
class EndActionRequest;
class EndActionResponse;
class NewGameRequest;
class NewGameResponse;
class OpenGameRequest;
class OpenGameResponse;
class SaveGameRequest;
class SaveGameResponse;
class CloseGameRequest;
class CloseGameResponse;
class QuitGameRequest;
class QuitGameResponse;
class ScrollMapRequest;
class ScrollMapResponse;
class GetPurchasedUnitsRequest;
class GetPurchasedUnitsResponse;
class WithdrawUnitRequest;
class WithdrawUnitResponse;
class ReinstateUnitRequest;
class ReinstateUnitResponse;
class RemoveWithdrawalsRequest;
class RemoveWithdrawalsResponse;
class BeginWithdrawRequest;
class BeginWithdrawResponse;
class EndWithdrawRequest;
class EndWithdrawResponse;
class GetAttackersRequest;
class GetAttackersResponse;
class GetDefendersRequest;
class GetDefendersResponse;
class LadeToUnitRequest;
class LadeToUnitResponse;
class LadeToMoveRequest;
class LadeToMoveResponse;
class GetMoveableStateRequest;
class GetMoveableStateResponse;
class MoveToTerritoryRequest;
class MoveToTerritoryResponse;
class MoveToUnitRequest;
class MoveToUnitResponse;
class BuyUnitRequest;
class BuyUnitResponse;
class SellUnitRequest;
class SellUnitResponse;
class DeployUnitRequest;
class DeployUnitResponse;
class RecallUnitRequest;
class RecallUnitResponse;
class GetUnitCostRequest;
class GetUnitCostResponse;
class LadeUnitFromRequest;
class LadeUnitFromResponse;
class UnladeToTerritoryRequest;
class UnladeToTerritoryResponse;
class JoinGameRequest;
class JoinGameResponse;
class LeaveGameRequest;
class LeaveGameResponse;
class ConnectRequest;
class ConnectResponse;
class DisconnectRequest;
class DisconnectResponse;
class GetBattleStateRequest;
class GetBattleStateResponse;
class SetInvestmentRequest;
class SetInvestmentResponse;
class GetMoveableUnitsRequest;
class GetMoveableUnitsResponse;
class BroadcastChatRequest;
class BroadcastChatResponse;
class ChangeMoveSizeRequest;
class ChangeMoveSizeResponse;
class GetGameMapRequest;
class GetGameMapResponse;

// The server's central object, as the request dispatcher sees it: one operation per request
// kind, each deciding the request or handing it on, and filling the response.
class GameMaster {
public:
    virtual ~GameMaster() = default;

    // Each takes the sending player, the request as read and the response to fill.
    virtual void beginMove(GamePlayer* sender, const BeginMoveRequest& request, BeginMoveResponse& response) = 0;
    virtual void endMove(GamePlayer* sender, const EndMoveRequest& request, EndMoveResponse& response) = 0;
    virtual void abortMove(GamePlayer* sender, const AbortMoveRequest& request, AbortMoveResponse& response) = 0;
    virtual void showSummary(GamePlayer* sender, const ShowSummaryRequest& request, ShowSummaryResponse& response) = 0;
    virtual void beginBattle(GamePlayer* sender, const BeginBattleRequest& request, BeginBattleResponse& response) = 0;
    virtual void endBattle(GamePlayer* sender, const EndBattleRequest& request, EndBattleResponse& response) = 0;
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
    virtual void surrender(GamePlayer* sender, const SurrenderRequest& request, SurrenderResponse& response) = 0;
    virtual void endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response) = 0;
    virtual void newGame(GamePlayer* sender, const NewGameRequest& request, NewGameResponse& response) = 0;
    virtual void openGame(GamePlayer* sender, const OpenGameRequest& request, OpenGameResponse& response) = 0;
    virtual void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response) = 0;
    virtual void closeGame(GamePlayer* sender, const CloseGameRequest& request, CloseGameResponse& response) = 0;
    virtual void quitGame(GamePlayer* sender, const QuitGameRequest& request, QuitGameResponse& response) = 0;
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
    virtual void deployUnit(GamePlayer* sender, const DeployUnitRequest& request, DeployUnitResponse& response) = 0;
    virtual void recallUnit(GamePlayer* sender, const RecallUnitRequest& request, RecallUnitResponse& response) = 0;
    virtual void getUnitCost(GamePlayer* sender, const GetUnitCostRequest& request, GetUnitCostResponse& response) = 0;
    virtual void ladeUnitFrom(GamePlayer* sender, const LadeUnitFromRequest& request,
                              LadeUnitFromResponse& response) = 0;
    virtual void unladeToTerritory(GamePlayer* sender, const UnladeToTerritoryRequest& request,
                                   UnladeToTerritoryResponse& response) = 0;
    virtual void joinGame(GamePlayer* sender, const JoinGameRequest& request, JoinGameResponse& response) = 0;
    virtual void leaveGame(GamePlayer* sender, const LeaveGameRequest& request, LeaveGameResponse& response) = 0;
    virtual void connect(GamePlayer* sender, const ConnectRequest& request, ConnectResponse& response) = 0;
    virtual void disconnect(GamePlayer* sender, const DisconnectRequest& request, DisconnectResponse& response) = 0;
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
    virtual void getGameMap(GamePlayer* sender, const GetGameMapRequest& request, GetGameMapResponse& response) = 0;

    // Closes the game in progress, if any, after a request failed inside the game.
    virtual void closeSession() = 0;
};
