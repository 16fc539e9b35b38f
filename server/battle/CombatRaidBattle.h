#pragma once

#include "server/battle/CombatBattle.h"
#include "server/battle/RaidBattle.h"

#include <memory>

// A strategic bombing raid: antiaircraft fire at the raiders, the attacker's choice of the
// aircraft lost, the survivors' damage roll, paid from the treasury of the territory's owner.
class CombatRaidBattle : public CombatBattle {
public:
    // The plan's aircraft that raid the territory's industry form the attacking side.
    CombatRaidBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge, BattlePlan& battlePlan);

    // Refused when no raider takes part.
    void beginBattle(const BeginBattleRequest& request, GameMasterResponse& response) override;
    void endBattle(const EndBattleRequest& request, GameMasterResponse& response) override;
    void fireAttacker(const FireAttackerRequest& request, GameMasterResponse& response) override;
    void killAttacker(const KillAttackerRequest& request, GameMasterResponse& response) override;
    void resurrectAttacker(const ResurrectAttackerRequest& request, GameMasterResponse& response) override;
    void fireDefender(const GamePlayer& player, const FireDefenderRequest& request,
                      GameMasterResponse& response) override;
    // The defender chooses no casualties and nobody withdraws from a raid: refused.
    void killDefender(const GamePlayer&, const KillDefenderRequest&, GameMasterResponse&) override {}
    void resurrectDefender(const GamePlayer&, const ResurrectDefenderRequest&, GameMasterResponse&) override {}
    void removeCasualties(const GamePlayer& player, const RemoveCasualtiesRequest& request,
                          GameMasterResponse& response) override;
    void beginWithdraw(const GamePlayer&, const BeginWithdrawRequest&, GameMasterResponse&) override {}
    void withdrawUnit(const GamePlayer&, const WithdrawUnitRequest&, GameMasterResponse&) override {}
    void reinstateUnit(const GamePlayer&, const ReinstateUnitRequest&, GameMasterResponse&) override {}
    void endWithdraw(const GamePlayer&, const EndWithdrawRequest&, GameMasterResponse&) override {}
    void removeWithdrawals(const GamePlayer&, const RemoveWithdrawalsRequest&, GameMasterResponse&) override {}
    void getBattleState(const GamePlayer& player, const GetBattleStateRequest& request,
                        GetBattleStateResponse& response) override;
    RaidBattle& battle() override { return *m_battle; }

private:
    void showChange() override;

    std::unique_ptr<RaidBattle> m_battle;
};
