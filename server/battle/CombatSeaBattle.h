#pragma once

#include "server/battle/CombatBattle.h"
#include "server/battle/SeaBattle.h"

#include <memory>
#include <vector>

// The battle for a sea zone. Around the fight it looks after what ships carry: the landing
// cargo of the attacking transports, and the fighters of the defending carriers, which are lost
// with their carrier unless a carrier of their side in the zone or a friendly island takes them.
class CombatSeaBattle : public CombatBattle {
public:
    // Every invading stack of the plan forms the attacking side, with its cargo.
    CombatSeaBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge, BattlePlan& battlePlan);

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
    void withdrawUnit(const GamePlayer& player, const WithdrawUnitRequest& request,
                      GameMasterResponse& response) override;
    void reinstateUnit(const GamePlayer& player, const ReinstateUnitRequest& request,
                       GameMasterResponse& response) override;
    void endWithdraw(const GamePlayer& player, const EndWithdrawRequest& request,
                     GameMasterResponse& response) override;
    void removeWithdrawals(const GamePlayer& player, const RemoveWithdrawalsRequest& request,
                           GameMasterResponse& response) override;
    void getBattleState(const GamePlayer& player, const GetBattleStateRequest& request,
                        GetBattleStateResponse& response) override;
    SeaBattle& battle() override { return *m_battle; }

private:
    // Fighters whose carrier sank, waiting for a deck or an island.
    struct StrandedFighters {
        Nation* nation;
        uint32_t count;
    };

    void showChange() override;
    void addDefenders();
    bool checkSeaCasualties(const GamePlayer& player, GameMasterResponse& response);
    uint32_t attackerShipCount();
    uint32_t defenderShipCount();
    bool moveSubmarine(const GamePlayer& player, const BattleUnitRequest& request, bool withdraw);
    bool mayWithdrawAttackersTo(Territory* refuge);
    bool mayWithdrawDefendersTo(Territory* refuge);
    bool playsWithdrawnStack(const GamePlayer& player);
    void dropLandingCargo(const BattleAttacker& stack);

    // The settlement at the end.
    void settleDefenderLosses();
    std::vector<CombatUnit*> carriersInZone() const;
    uint32_t freeRoom(const CombatUnit& carrier) const;
    void removeDeadFighters(const BattleDefender& stack);
    void sinkCarriers(const BattleDefender& stack);
    void strandExcessCargo(CombatUnit& carrier);
    void redockFighters();
    void landStrandedFighters();
    Territory* islandFor(Territory* zone, Nation* nation) const;
    void landFighters(Nation* nation, uint32_t count, Territory* territory);
    void landInvasions();
    void landInvasion(BattlePlan* plan);
    void dropEmptyStranded();

    std::unique_ptr<SeaBattle> m_battle;
    std::vector<StrandedFighters> m_strandedFighters;
};
