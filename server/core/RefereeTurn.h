#pragma once

#include "server/core/GameTurn.h"

#include <memory>

class GameSession;

// Every request of the turn and of a battle that the session lets through, by kind: the
// GameTurn operation and the Referee poster share the name.
#define ZEL_REFEREE_POSTS(POST)                                                                          \
    POST(BeginMove, beginMove)                                                                           \
    POST(EndMove, endMove)                                                                               \
    POST(AbortMove, abortMove)                                                                           \
    POST(BeginBattle, beginBattle)                                                                       \
    POST(EndBattle, endBattle)                                                                           \
    POST(FireAttacker, fireAttacker)                                                                     \
    POST(KillAttacker, killAttacker)                                                                     \
    POST(ResurrectAttacker, resurrectAttacker)                                                           \
    POST(EndAction, endAction)                                                                           \
    POST(LadeToUnit, ladeToUnit)                                                                         \
    POST(LadeToMove, ladeToMove)                                                                         \
    POST(MoveToTerritory, moveToTerritory)                                                               \
    POST(MoveToUnit, moveToUnit)                                                                         \
    POST(BuyUnit, buyUnit)                                                                               \
    POST(SellUnit, sellUnit)                                                                             \
    POST(DeployUnit, deployUnit)                                                                         \
    POST(RecallUnit, recallUnit)                                                                         \
    POST(LadeUnitFrom, ladeUnitFrom)                                                                     \
    POST(UnladeToTerritory, unladeToTerritory)                                                           \
    POST(SetInvestment, setInvestment)                                                                   \
    POST(GetMoveableUnits, getMoveableUnits)                                                             \
    POST(ChangeMoveSize, changeMoveSize)                                                                 \
    POST(FireDefender, fireDefender)                                                                     \
    POST(KillDefender, killDefender)                                                                     \
    POST(ResurrectDefender, resurrectDefender)                                                           \
    POST(RemoveCasualties, removeCasualties)                                                             \
    POST(GetPurchasedUnits, getPurchasedUnits)                                                           \
    POST(WithdrawUnit, withdrawUnit)                                                                     \
    POST(ReinstateUnit, reinstateUnit)                                                                   \
    POST(RemoveWithdrawals, removeWithdrawals)                                                           \
    POST(BeginWithdraw, beginWithdraw)                                                                   \
    POST(EndWithdraw, endWithdraw)                                                                       \
    POST(GetAttackers, getAttackers)                                                                     \
    POST(GetDefenders, getDefenders)                                                                     \
    POST(GetMoveableState, getMoveableState)                                                             \
    POST(GetBattleState, getBattleState)

// The turn of a game as the Referee of the session's game runs it: start enters the phase of the
// current nation, and every request of the turn goes to the phase in progress, which decides it.
class RefereeTurn : public GameTurn {
public:
    explicit RefereeTurn(GameSession& session);
    ~RefereeTurn() override;

    Referee& referee() override { return *m_referee; }
    // Also bad_turn when no nation is current.
    void start(const ActionId& action) override;
    const ActionId& currentAction() const override;

#define ZEL_DECLARE_POST(Kind, name)                                                                     \
    void name(GamePlayer* sender, const Kind##Request& request, Kind##Response& response) override;
    ZEL_REFEREE_POSTS(ZEL_DECLARE_POST)
#undef ZEL_DECLARE_POST
    // The file the sender names, as SavedGameFile resolves it for a local or a remote client; a
    // name that stands for no file is refused.
    void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response) override;

private:
    std::unique_ptr<Referee> m_referee;
};
