/*
 * Stands in where a game display is expected: one object is both the toolkit window and the part
 * that receives the game's views. Every view handler has an empty body, so views can be passed to
 * it without first asking whether a game is shown, and none of them changes the window or leaves
 * any state behind.
 */
#pragma once

#include "gui/app/GameWindowPart.h"
#include "gui/toolkit/ReActionWindow.h"

class VideoScreen;

// The game window while the client has no game display: an empty window filling the screen that
// lets every view pass.
class BlankGameWindow final : public ReActionWindow, public GameWindowPart {
public:
    explicit BlankGameWindow(VideoScreen& screen);

    // The window is this object itself, so the reference is good only while the object lives.
    ReActionWindow& getWindow() noexcept override { return *this; }
    // Opening a view builds nothing here, which is why closeView() has nothing to undo.
    void openView(const client::OpenViewRequest&) override {}
    void closeView() override {}
    void updateTurn(const client::UpdateTurnRequest&) override {}
    void refresh() override {}
    // Each function that GameWindowPart declares pure needs an override here, even an empty one,
    // or the class could not be instantiated.
    void addChatText(const client::AddChatTextRequest&) override {}
    void addCombatMove(const client::AddCombatMoveRequest&) override {}
    void addNonCombatMove(const client::AddNonCombatMoveRequest&) override {}
    void addUnit(const client::AddUnitRequest&) override {}
    void removeUnit(const client::RemoveUnitRequest&) override {}
    void removeUnitMove(const client::RemoveUnitMoveRequest&) override {}
    void startCombat(const client::StartCombatRequest&) override {}
    void startCombatMovement(const client::StartCombatMovementRequest&) override {}
    // Even the start of a game is ignored: this window does not replace itself with a game
    // display.
    void startGame(const client::StartGameRequest&) override {}
    void startLandBattle(const client::StartLandBattleRequest&) override {}
    void startNonCombatMovement(const client::StartNonCombatMovementRequest&) override {}
    void startRaidBattle(const client::StartRaidBattleRequest&) override {}
    void startSeaBattle(const client::StartSeaBattleRequest&) override {}
    void startUnitDeployment(const client::StartUnitDeploymentRequest&) override {}
    void stopCombat(const client::StopCombatRequest&) override {}
    void stopCombatMovement(const client::StopCombatMovementRequest&) override {}
    void stopLandBattle(const client::StopLandBattleRequest&) override {}
    void stopNonCombatMovement(const client::StopNonCombatMovementRequest&) override {}
    void stopRaidBattle(const client::StopRaidBattleRequest&) override {}
    void stopSeaBattle(const client::StopSeaBattleRequest&) override {}
    void stopUnitDeployment(const client::StopUnitDeploymentRequest&) override {}
    void updateCombat(const client::UpdateCombatRequest&) override {}
    void updateCombatMove(const client::UpdateCombatMoveRequest&) override {}
    void updateCombatMovement(const client::UpdateCombatMovementRequest&) override {}
    void updateDeployableUnits(const client::UpdateDeployableUnitsRequest&) override {}
    void updateDeployedUnits(const client::UpdateDeployedUnitsRequest&) override {}
    void updateNonCombatMove(const client::UpdateNonCombatMoveRequest&) override {}
    void updateTerritory(const client::UpdateTerritoryRequest&) override {}
    void updateUnit(const client::UpdateUnitRequest&) override {}
    void updateView(const client::UpdateViewRequest&) override {}
};
