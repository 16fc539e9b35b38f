#pragma once

#include "gui/map/GameViewRequests.h"

#include <vector>

class NationId;
class ReActionWindow;
class ToolBar;

// The game window as the core's view handlers reach it: the window that fills the game screen,
// and the entries through which every view of the game display passes. Each forwarder does
// nothing while no view is open.
class GameWindowPart {
public:
    virtual ~GameWindowPart() = default;

    virtual ReActionWindow& getWindow() noexcept = 0;
    // The tool bar of the open game view; null without one, and in a window that has none.
    virtual ToolBar* getToolBar() const noexcept { return nullptr; }
    // Each asks the server and waits; false when it refuses, and in a window that joins no game.
    virtual bool joinGame(const std::vector<NationId>&) { return false; }
    virtual bool leaveGame() { return false; }

    // Makes the game view; on failure the window keeps what it showed.
    virtual void openView(const client::OpenViewRequest& view) = 0;
    // Drops the game view; the idle picture comes back.
    virtual void closeView() = 0;
    virtual void updateTurn(const client::UpdateTurnRequest& view) = 0;
    // A battle board waits for the click on the territory its withdrawn units retreat to: the
    // map takes it whoever's turn it is.
    virtual void setRefugeWanted(bool wanted) = 0;
    virtual void refresh() = 0;
    virtual void addChatText(const client::AddChatTextRequest& view) = 0;
    virtual void addCombatMove(const client::AddCombatMoveRequest& view) = 0;
    virtual void addNonCombatMove(const client::AddNonCombatMoveRequest& view) = 0;
    virtual void addUnit(const client::AddUnitRequest& view) = 0;
    virtual void removeUnit(const client::RemoveUnitRequest& view) = 0;
    virtual void removeUnitMove(const client::RemoveUnitMoveRequest& view) = 0;
    virtual void startCombat(const client::StartCombatRequest& view) = 0;
    virtual void startCombatMovement(const client::StartCombatMovementRequest& view) = 0;
    virtual void startGame(const client::StartGameRequest& view) = 0;
    virtual void startLandBattle(const client::StartLandBattleRequest& view) = 0;
    virtual void startNonCombatMovement(const client::StartNonCombatMovementRequest& view) = 0;
    virtual void startRaidBattle(const client::StartRaidBattleRequest& view) = 0;
    virtual void startSeaBattle(const client::StartSeaBattleRequest& view) = 0;
    virtual void startUnitDeployment(const client::StartUnitDeploymentRequest& view) = 0;
    virtual void stopCombat(const client::StopCombatRequest& view) = 0;
    virtual void stopCombatMovement(const client::StopCombatMovementRequest& view) = 0;
    virtual void stopLandBattle(const client::StopLandBattleRequest& view) = 0;
    virtual void stopNonCombatMovement(const client::StopNonCombatMovementRequest& view) = 0;
    virtual void stopRaidBattle(const client::StopRaidBattleRequest& view) = 0;
    virtual void stopSeaBattle(const client::StopSeaBattleRequest& view) = 0;
    virtual void stopUnitDeployment(const client::StopUnitDeploymentRequest& view) = 0;
    virtual void updateCombat(const client::UpdateCombatRequest& view) = 0;
    virtual void updateCombatMove(const client::UpdateCombatMoveRequest& view) = 0;
    virtual void updateCombatMovement(const client::UpdateCombatMovementRequest& view) = 0;
    virtual void updateDeployableUnits(const client::UpdateDeployableUnitsRequest& view) = 0;
    virtual void updateDeployedUnits(const client::UpdateDeployedUnitsRequest& view) = 0;
    virtual void updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view) = 0;
    virtual void updateTerritory(const client::UpdateTerritoryRequest& view) = 0;
    virtual void updateUnit(const client::UpdateUnitRequest& view) = 0;
    virtual void updateView(const client::UpdateViewRequest& view) = 0;
};
