#pragma once

#include "server/requests/TurnRequestsFwd.h"

// The requests of the turn and of a battle that a session hands to its turn, by kind: the
// request and response classes are Kind##Request and Kind##Response, the operation is name.
// Those of the first list come only from the player of the current nation; those of the second
// from any joined player, such as the defender of a battle.
#define ZEL_CURRENT_NATION_REQUESTS(REQUEST)                                                            \
    REQUEST(BeginMove, beginMove)                                                                       \
    REQUEST(EndMove, endMove)                                                                           \
    REQUEST(AbortMove, abortMove)                                                                       \
    REQUEST(BeginBattle, beginBattle)                                                                   \
    REQUEST(EndBattle, endBattle)                                                                       \
    REQUEST(FireAttacker, fireAttacker)                                                                 \
    REQUEST(KillAttacker, killAttacker)                                                                 \
    REQUEST(ResurrectAttacker, resurrectAttacker)                                                       \
    REQUEST(EndAction, endAction)                                                                       \
    REQUEST(LadeToUnit, ladeToUnit)                                                                     \
    REQUEST(LadeToMove, ladeToMove)                                                                     \
    REQUEST(MoveToTerritory, moveToTerritory)                                                           \
    REQUEST(MoveToUnit, moveToUnit)                                                                     \
    REQUEST(BuyUnit, buyUnit)                                                                           \
    REQUEST(SellUnit, sellUnit)                                                                         \
    REQUEST(DeployUnit, deployUnit)                                                                     \
    REQUEST(RecallUnit, recallUnit)                                                                     \
    REQUEST(LadeUnitFrom, ladeUnitFrom)                                                                 \
    REQUEST(UnladeToTerritory, unladeToTerritory)                                                       \
    REQUEST(SetInvestment, setInvestment)                                                               \
    REQUEST(GetMoveableUnits, getMoveableUnits)                                                         \
    REQUEST(ChangeMoveSize, changeMoveSize)

#define ZEL_ANY_PLAYER_REQUESTS(REQUEST)                                                                \
    REQUEST(FireDefender, fireDefender)                                                                 \
    REQUEST(KillDefender, killDefender)                                                                 \
    REQUEST(ResurrectDefender, resurrectDefender)                                                       \
    REQUEST(RemoveCasualties, removeCasualties)                                                         \
    REQUEST(GetPurchasedUnits, getPurchasedUnits)                                                       \
    REQUEST(WithdrawUnit, withdrawUnit)                                                                 \
    REQUEST(ReinstateUnit, reinstateUnit)                                                               \
    REQUEST(RemoveWithdrawals, removeWithdrawals)                                                       \
    REQUEST(BeginWithdraw, beginWithdraw)                                                               \
    REQUEST(EndWithdraw, endWithdraw)                                                                   \
    REQUEST(GetAttackers, getAttackers)                                                                 \
    REQUEST(GetDefenders, getDefenders)                                                                 \
    REQUEST(GetMoveableState, getMoveableState)                                                         \
    REQUEST(GetBattleState, getBattleState)

#define ZEL_TURN_REQUESTS(REQUEST)                                                                      \
    ZEL_CURRENT_NATION_REQUESTS(REQUEST)                                                                \
    ZEL_ANY_PLAYER_REQUESTS(REQUEST)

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

#define ZEL_DECLARE_TURN_REQUEST(Kind, name)                                                            \
    virtual void name(GamePlayer*, const Kind##Request&, Kind##Response&) {}
    ZEL_TURN_REQUESTS(ZEL_DECLARE_TURN_REQUEST)
#undef ZEL_DECLARE_TURN_REQUEST
    virtual void saveGame(GamePlayer*, const SaveGameRequest&, SaveGameResponse&) {}
};
