#pragma once

#include "foundation/ids/CombatTarget.h"
#include "server/battle/Battle.h"
#include "server/battle/BattleViews.h"
#include "server/core/GamePlayer.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndWithdrawRequest.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/GameMasterResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"
#include "server/requests/KillAttackerRequest.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/ReinstateUnitRequest.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveWithdrawalsRequest.h"
#include "server/requests/ResurrectAttackerRequest.h"
#include "server/requests/ResurrectDefenderRequest.h"
#include "server/requests/WithdrawUnitRequest.h"

#include <cstdint>
#include <vector>

class BattlePlan;
class CombatUnit;
class GameModel;
class InvaderUnit;
class Nation;
class Referee;

// The controller of the one battle in progress: turns the players' battle requests into changes
// of its battle record, rolls the dice through the rules, writes the outcome into the game model
// and tells the players. A request from the wrong player, in the wrong phase, for a stack in the
// wrong state, for an unknown stack or with a count of 0 or too large is refused: nothing changes
// and no view is sent. The turn's session has already checked that the requests without a player
// come from the player of the current nation.
class CombatBattle {
public:
    // Stores the four; the site is the plan's territory.
    CombatBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge, BattlePlan& battlePlan);
    virtual ~CombatBattle() = default;
    CombatBattle(const CombatBattle&) = delete;
    CombatBattle& operator=(const CombatBattle&) = delete;

    virtual void beginBattle(const BeginBattleRequest& request, GameMasterResponse& response) = 0;
    virtual void endBattle(const EndBattleRequest& request, GameMasterResponse& response) = 0;
    virtual void fireAttacker(const FireAttackerRequest& request, GameMasterResponse& response) = 0;
    virtual void killAttacker(const KillAttackerRequest& request, GameMasterResponse& response) = 0;
    virtual void resurrectAttacker(const ResurrectAttackerRequest& request, GameMasterResponse& response) = 0;
    virtual void fireDefender(const GamePlayer& player, const FireDefenderRequest& request,
                              GameMasterResponse& response) = 0;
    virtual void killDefender(const GamePlayer& player, const KillDefenderRequest& request,
                              GameMasterResponse& response) = 0;
    virtual void resurrectDefender(const GamePlayer& player, const ResurrectDefenderRequest& request,
                                   GameMasterResponse& response) = 0;
    virtual void removeCasualties(const GamePlayer& player, const RemoveCasualtiesRequest& request,
                                  GameMasterResponse& response) = 0;
    virtual void beginWithdraw(const GamePlayer& player, const BeginWithdrawRequest& request,
                               GameMasterResponse& response) = 0;
    virtual void withdrawUnit(const GamePlayer& player, const WithdrawUnitRequest& request,
                              GameMasterResponse& response) = 0;
    virtual void reinstateUnit(const GamePlayer& player, const ReinstateUnitRequest& request,
                               GameMasterResponse& response) = 0;
    virtual void endWithdraw(const GamePlayer& player, const EndWithdrawRequest& request,
                             GameMasterResponse& response) = 0;
    virtual void removeWithdrawals(const GamePlayer& player, const RemoveWithdrawalsRequest& request,
                                   GameMasterResponse& response) = 0;
    virtual void getBattleState(const GamePlayer& player, const GetBattleStateRequest& request,
                                GetBattleStateResponse& response) = 0;
    // The battle record.
    virtual Battle& battle() = 0;
    // The battle site.
    Territory* territory() const;

protected:
    // Which list of its side a named stack must stand in.
    enum class StackState { ALIVE, CASUALTY, WITHDRAWN };

    // The kind's update views.
    virtual void showChange() = 0;

    Nation* currentNation() const;
    bool isPhase(const BattlePhase& phase);
    bool playsCurrent(const GamePlayer& player) const;
    // One of the player's nations owns a stack of the list.
    template <typename Iterator>
    static bool anyOwnedBy(Iterator stacks, const GamePlayer& player)
    {
        while (stacks.hasNext())
            if (player.playsNation(stacks.next()->owner()))
                return true;
        return false;
    }
    // One of the player's nations owns a defending stack that is alive, a casualty or withdrawn.
    bool playsDefendingNation(const GamePlayer& player);

    // The update views, the accepted flag, the refresh.
    void acceptChange(GameMasterResponse& response);
    // The accepted flag and the refresh, after the kind's start or stop view.
    void accept(GameMasterResponse& response);
    // After the start view: a battle over at once also sends its update views, on which the
    // players see that it can be ended.
    void acceptBegin(GameMasterResponse& response);

    // The stack the request names, standing in that state with at least the count asked for (1 or more);
    // null (the request is refused) otherwise, also for a UnitId that names no stack.
    BattleAttacker* namedAttacker(const BattleUnitRequest& request, StackState state);
    // The same for a defending stack of a nation the player plays.
    BattleDefender* namedDefender(const GamePlayer& player, const BattleUnitRequest& request, StackState state);

    // Chooses units of the named alive attacking stack as casualties (kill), or takes chosen
    // ones back; airOnly refuses any other stack than aircraft. False when refused.
    bool chooseAttackers(const BattleUnitRequest& request, bool kill, bool airOnly);
    // The same for a defending stack of the player's nations; seaOnly refuses any other stack
    // than ships.
    bool chooseDefenders(const GamePlayer& player, const BattleUnitRequest& request, bool kill, bool seaOnly);
    // The attacker breaks off: every alive stack (but the submarines, when they stay) withdraws
    // whole; aircraft alone end the battle at once, the others wait for a refuge.
    void breakOff(bool submarinesStay);

    // Next phase, or next round when the round is over.
    void advance();
    // A stack's hits; 0 when it fired already this round.
    uint32_t fireAttackerStack(BattleUnit& stack);
    uint32_t fireDefenderStack(BattleUnit& stack);
    // True when chosen equals hits; else the response gets the reason (too few, too many).
    bool checkCasualtyCount(GameMasterResponse& response, uint32_t hits, uint32_t chosen) const;
    // Units alive plus units chosen as casualties, whoever plays their nations: a side that has
    // fewer units than hits must give all of them, each player its own.
    uint32_t attackerUnitCount();
    uint32_t defenderUnitCount();
    // Every alive attacking stack is an air unit (also when there is none).
    bool onlyAircraftAttack();

    void hideInvaders(const CombatTarget& target);
    void removeFromSite(const BattleUnit& stack);
    // As many of the stack's units as the count, from the site's stacks of its type and nation.
    void removeFromSite(const BattleUnit& stack, uint32_t count);
    void removeFromInvaders(const BattleAttacker& stack);
    CombatUnit* restoreUnit(const BattleUnit& stack, Territory* territory);
    void restoreAttacker(const BattleAttacker& stack, Territory* territory);
    void restoreWithdrawnAttackers(Territory* territory);
    void restoreWithdrawnDefenders(Territory* territory);
    void removeDeadInvaders(const CombatTarget& target);
    void dropExcessCargo(const CombatTarget& target);
    void settleInvaders(const CombatTarget& target);
    void placeInvaders(const CombatTarget& target);

    Referee& m_referee;
    GameModel& m_gameModel;
    BattleViews& m_guiBridge;
    BattlePlan& m_battlePlan;
    bool m_roundFired = false;

private:
    std::vector<InvaderUnit*> invadersWith(const CombatTarget& target) const;
    void takeOffInvaders(const BattleAttacker& stack, const std::vector<InvaderUnit*>& invaders);
    void takeCargoOff(InvaderUnit& invader, const BattleAttacker& stack);
    CombatUnit* createCommitted(const BattleUnit& stack, Territory* territory);
};
