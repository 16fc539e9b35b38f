#pragma once

#include "server/battle/CombatBattle.h"
#include "server/battle/LandBattle.h"

#include <memory>

// The battle for a land territory: antiaircraft fire in the first round, then rounds of fire
// and casualties until a side has no stacks left or the attacker withdraws; the winner's ground
// troops take the territory.
class CombatLandBattle : public CombatBattle {
public:
    // The plan's attackers of the territory form the attacking side.
    CombatLandBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge, BattlePlan& battlePlan);

    void beginBattle(const BeginBattleRequest& request, GameMasterResponse& response) override;
    void endBattle(const EndBattleRequest& request, GameMasterResponse& response) override;
    void fireAttacker(const FireAttackerRequest& request, GameMasterResponse& response) override;
    void killAttacker(const KillAttackerRequest& request, GameMasterResponse& response) override;
    void resurrectAttacker(const ResurrectAttackerRequest& request, GameMasterResponse& response) override;
    void fireDefender(const GamePlayer& player, const FireDefenderRequest& request,
                      GameMasterResponse& response) override;
    void killDefender(const GamePlayer& player, const KillDefenderRequest& request,
                      GameMasterResponse& response) override;
    void resurrectDefender(const GamePlayer& player, const ResurrectDefenderRequest& request,
                           GameMasterResponse& response) override;
    void removeCasualties(const GamePlayer& player, const RemoveCasualtiesRequest& request,
                          GameMasterResponse& response) override;
    void beginWithdraw(const GamePlayer& player, const BeginWithdrawRequest& request,
                       GameMasterResponse& response) override;
    // Single stacks never withdraw from a land battle: refused.
    void withdrawUnit(const GamePlayer&, const WithdrawUnitRequest&, GameMasterResponse&) override {}
    void reinstateUnit(const GamePlayer&, const ReinstateUnitRequest&, GameMasterResponse&) override {}
    void endWithdraw(const GamePlayer&, const EndWithdrawRequest&, GameMasterResponse&) override {}
    void removeWithdrawals(const GamePlayer& player, const RemoveWithdrawalsRequest& request,
                           GameMasterResponse& response) override;
    void getBattleState(const GamePlayer& player, const GetBattleStateRequest& request,
                        GetBattleStateResponse& response) override;
    LandBattle& battle() override { return *m_battle; }

private:
    void showChange() override;
    bool isEnemyCombatUnit(CombatUnit* unit) const;
    void addDefenders();
    bool mayFireDefence(const GamePlayer& player);
    bool attackerHasGroundTroops();
    void sendBattleshipsHome();

    std::unique_ptr<LandBattle> m_battle;
    bool m_amphibious;
};
