#pragma once

#include "server/requests/TurnRequestsFwd.h"

class ActionId;
class GamePlayer;
class Referee;

// The turn sequence of one game as its session drives it: the Referee with the state machine it
// owns. start enters a phase for the current nation; each posting operation hands one request
// of the turn (sender, request, response) to the phase in progress, which fills the response and
// sends its views. A phase without a reaction drops the request: its response stays refused.
class GameTurn {
public:
    virtual ~GameTurn() = default;

    virtual Referee& referee() = 0;
    // Throws bad_id ("ActionId") for a value that names no phase.
    virtual void start(const ActionId& action) = 0;
    // The phase in progress; throws std::bad_cast while none is.
    virtual const ActionId& currentAction() const = 0;

    virtual void beginMove(GamePlayer*, const BeginMoveRequest&, BeginMoveResponse&) {}
    virtual void endMove(GamePlayer*, const EndMoveRequest&, EndMoveResponse&) {}
    virtual void abortMove(GamePlayer*, const AbortMoveRequest&, AbortMoveResponse&) {}
    virtual void beginBattle(GamePlayer*, const BeginBattleRequest&, BeginBattleResponse&) {}
    virtual void endBattle(GamePlayer*, const EndBattleRequest&, EndBattleResponse&) {}
    virtual void fireAttacker(GamePlayer*, const FireAttackerRequest&, FireAttackerResponse&) {}
    virtual void killAttacker(GamePlayer*, const KillAttackerRequest&, KillAttackerResponse&) {}
    virtual void resurrectAttacker(GamePlayer*, const ResurrectAttackerRequest&, ResurrectAttackerResponse&) {}
    virtual void endAction(GamePlayer*, const EndActionRequest&, EndActionResponse&) {}
    virtual void ladeToUnit(GamePlayer*, const LadeToUnitRequest&, LadeToUnitResponse&) {}
    virtual void ladeToMove(GamePlayer*, const LadeToMoveRequest&, LadeToMoveResponse&) {}
    virtual void moveToTerritory(GamePlayer*, const MoveToTerritoryRequest&, MoveToTerritoryResponse&) {}
    virtual void moveToUnit(GamePlayer*, const MoveToUnitRequest&, MoveToUnitResponse&) {}
    virtual void buyUnit(GamePlayer*, const BuyUnitRequest&, BuyUnitResponse&) {}
    virtual void sellUnit(GamePlayer*, const SellUnitRequest&, SellUnitResponse&) {}
    virtual void deployUnit(GamePlayer*, const DeployUnitRequest&, DeployUnitResponse&) {}
    virtual void recallUnit(GamePlayer*, const RecallUnitRequest&, RecallUnitResponse&) {}
    virtual void ladeUnitFrom(GamePlayer*, const LadeUnitFromRequest&, LadeUnitFromResponse&) {}
    virtual void unladeToTerritory(GamePlayer*, const UnladeToTerritoryRequest&, UnladeToTerritoryResponse&) {}
    virtual void setInvestment(GamePlayer*, const SetInvestmentRequest&, SetInvestmentResponse&) {}
    virtual void getMoveableUnits(GamePlayer*, const GetMoveableUnitsRequest&, GetMoveableUnitsResponse&) {}
    virtual void changeMoveSize(GamePlayer*, const ChangeMoveSizeRequest&, ChangeMoveSizeResponse&) {}
    virtual void fireDefender(GamePlayer*, const FireDefenderRequest&, FireDefenderResponse&) {}
    virtual void killDefender(GamePlayer*, const KillDefenderRequest&, KillDefenderResponse&) {}
    virtual void resurrectDefender(GamePlayer*, const ResurrectDefenderRequest&, ResurrectDefenderResponse&) {}
    virtual void removeCasualties(GamePlayer*, const RemoveCasualtiesRequest&, RemoveCasualtiesResponse&) {}
    virtual void saveGame(GamePlayer*, const SaveGameRequest&, SaveGameResponse&) {}
    virtual void getPurchasedUnits(GamePlayer*, const GetPurchasedUnitsRequest&, GetPurchasedUnitsResponse&) {}
    virtual void withdrawUnit(GamePlayer*, const WithdrawUnitRequest&, WithdrawUnitResponse&) {}
    virtual void reinstateUnit(GamePlayer*, const ReinstateUnitRequest&, ReinstateUnitResponse&) {}
    virtual void removeWithdrawals(GamePlayer*, const RemoveWithdrawalsRequest&, RemoveWithdrawalsResponse&) {}
    virtual void beginWithdraw(GamePlayer*, const BeginWithdrawRequest&, BeginWithdrawResponse&) {}
    virtual void endWithdraw(GamePlayer*, const EndWithdrawRequest&, EndWithdrawResponse&) {}
    virtual void getAttackers(GamePlayer*, const GetAttackersRequest&, GetAttackersResponse&) {}
    virtual void getDefenders(GamePlayer*, const GetDefendersRequest&, GetDefendersResponse&) {}
    virtual void getMoveableState(GamePlayer*, const GetMoveableStateRequest&, GetMoveableStateResponse&) {}
    virtual void getBattleState(GamePlayer*, const GetBattleStateRequest&, GetBattleStateResponse&) {}
};
