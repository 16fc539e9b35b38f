#pragma once

namespace client {
class CloseViewRequest;
class OpenViewRequest;
class ShutdownRequest;
class StartCombatRequest;
class StartLandBattleRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class StopLandBattleRequest;
class StopRaidBattleRequest;
class StopSeaBattleRequest;
class UpdateLandBattleAttackerRequest;
class UpdateLandBattleDefenderRequest;
class UpdateLandBattleRequest;
class UpdateRaidBattleRequest;
class UpdateSeaBattleAttackerRequest;
class UpdateSeaBattleDefenderRequest;
class UpdateSeaBattleRequest;
class UpdateTurnRequest;
} // namespace client

namespace robot {

// What the robot does with each view it reacts to: the script host implements it. A view is
// handed over read, and lives only for the call.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    virtual void onUpdateTurn(const client::UpdateTurnRequest& view) = 0;
    virtual void onCloseView(const client::CloseViewRequest& view) = 0;
    virtual void onShutdownRequest(const client::ShutdownRequest& view) = 0;
    virtual void onStopLandBattle(const client::StopLandBattleRequest& view) = 0;
    virtual void onStopSeaBattle(const client::StopSeaBattleRequest& view) = 0;
    virtual void onStartLandBattle(const client::StartLandBattleRequest& view) = 0;
    virtual void onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view) = 0;
    virtual void onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view) = 0;
    virtual void onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view) = 0;
    virtual void onStartSeaBattle(const client::StartSeaBattleRequest& view) = 0;
    // The opening view's body is not read: the robot learns the board by asking for it.
    virtual void onOpenView(const client::OpenViewRequest& view) = 0;
    virtual void onUpdateLandBattle(const client::UpdateLandBattleRequest& view) = 0;
    virtual void onUpdateSeaBattle(const client::UpdateSeaBattleRequest& view) = 0;
    virtual void onStartRaidBattle(const client::StartRaidBattleRequest& view) = 0;
    virtual void onStartCombat(const client::StartCombatRequest& view) = 0;
    // The attacker's side of the sea battles and raids the robot begins.
    virtual void onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view) = 0;
    virtual void onUpdateRaidBattle(const client::UpdateRaidBattleRequest& view) = 0;
    virtual void onStopRaidBattle(const client::StopRaidBattleRequest& view) = 0;
};

} // namespace robot
