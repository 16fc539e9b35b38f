#pragma once

// The views of the game display that the game window hands on to its view, declared.

namespace client {
class AddChatTextRequest;
class AddCombatMoveRequest;
class AddNonCombatMoveRequest;
class AddUnitRequest;
class OpenViewRequest;
class RemoveUnitMoveRequest;
class RemoveUnitRequest;
class StartCombatMovementRequest;
class StartCombatRequest;
class StartGameRequest;
class StartLandBattleRequest;
class StartNonCombatMovementRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class StartUnitDeploymentRequest;
class StopCombatMovementRequest;
class StopCombatRequest;
class StopLandBattleRequest;
class StopNonCombatMovementRequest;
class StopRaidBattleRequest;
class StopSeaBattleRequest;
class StopUnitDeploymentRequest;
class UpdateCombatMoveRequest;
class UpdateCombatMovementRequest;
class UpdateCombatRequest;
class UpdateDeployableUnitsRequest;
class UpdateDeployedUnitsRequest;
class UpdateNonCombatMoveRequest;
class UpdateTerritoryRequest;
class UpdateTurnRequest;
class UpdateUnitRequest;
class UpdateViewRequest;
} // namespace client

// The entries that take one of these views as it is, each with the view it takes: the game
// window's (GameWindowPart, GameWindow) and its view's (GameWindowView) are declared from this one
// list. ENTRY(name, View) is given each pair.
#define ZEL_GAME_VIEW_ENTRIES(ENTRY) \
    ENTRY(addChatText, AddChatTextRequest) \
    ENTRY(addCombatMove, AddCombatMoveRequest) \
    ENTRY(addNonCombatMove, AddNonCombatMoveRequest) \
    ENTRY(addUnit, AddUnitRequest) \
    ENTRY(removeUnit, RemoveUnitRequest) \
    ENTRY(removeUnitMove, RemoveUnitMoveRequest) \
    ENTRY(startCombat, StartCombatRequest) \
    ENTRY(startCombatMovement, StartCombatMovementRequest) \
    ENTRY(startGame, StartGameRequest) \
    ENTRY(startLandBattle, StartLandBattleRequest) \
    ENTRY(startNonCombatMovement, StartNonCombatMovementRequest) \
    ENTRY(startRaidBattle, StartRaidBattleRequest) \
    ENTRY(startSeaBattle, StartSeaBattleRequest) \
    ENTRY(startUnitDeployment, StartUnitDeploymentRequest) \
    ENTRY(stopCombat, StopCombatRequest) \
    ENTRY(stopCombatMovement, StopCombatMovementRequest) \
    ENTRY(stopLandBattle, StopLandBattleRequest) \
    ENTRY(stopNonCombatMovement, StopNonCombatMovementRequest) \
    ENTRY(stopRaidBattle, StopRaidBattleRequest) \
    ENTRY(stopSeaBattle, StopSeaBattleRequest) \
    ENTRY(stopUnitDeployment, StopUnitDeploymentRequest) \
    ENTRY(updateCombat, UpdateCombatRequest) \
    ENTRY(updateCombatMove, UpdateCombatMoveRequest) \
    ENTRY(updateCombatMovement, UpdateCombatMovementRequest) \
    ENTRY(updateDeployableUnits, UpdateDeployableUnitsRequest) \
    ENTRY(updateDeployedUnits, UpdateDeployedUnitsRequest) \
    ENTRY(updateNonCombatMove, UpdateNonCombatMoveRequest) \
    ENTRY(updateTerritory, UpdateTerritoryRequest) \
    ENTRY(updateUnit, UpdateUnitRequest) \
    ENTRY(updateView, UpdateViewRequest)
