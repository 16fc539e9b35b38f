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
