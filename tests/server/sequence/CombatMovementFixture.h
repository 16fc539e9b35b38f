#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "tests/server/sequence/TurnFixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CombatUnit;
class GameMasterResponse;

// What the players were last shown of a move: its steps, size and bounds and closed flag.
struct ShownMove {
    uint32_t steps;
    uint32_t size;
    uint32_t minSize;
    uint32_t maxSize;
    bool closed;
};

// The combat movement of a game, the Soviet Union to move on the standard setup unless a test
// sets up another board first, with the actions of the phase and what the players see of them.
class CombatMovementTest : public TurnTest {
public:
    // Enters the phase and forgets its entry views.
    void enter();
    // The first stack of the type and nation in the territory; fails the test when there is none.
    CombatUnit* stackAt(uint32_t territory, const UnitType& type, const NationId& nation = NationId::SOVIET_UNION);
    CombatUnit* place(uint32_t territory, const UnitType& type, uint32_t count,
                      const NationId& nation = NationId::SOVIET_UNION);

    BeginMoveResponse beginMove(const UnitId& unit);
    // Begins a move that must be accepted, and returns it.
    UnitMoveId begin(const UnitId& unit);
    UnitMoveId begin(const CombatUnit* stack);
    ChangeMoveSizeResponse changeMoveSize(const UnitMoveId& move, int32_t change);
    MoveToTerritoryResponse moveToTerritory(const UnitMoveId& move, uint32_t territory);
    MoveToUnitResponse moveToUnit(const UnitMoveId& move, const UnitId& unit);
    LadeUnitFromResponse ladeUnitFrom(const UnitMoveId& move, const UnitId& unit, uint32_t count);
    UnladeToTerritoryResponse unladeToTerritory(const UnitMoveId& move, uint32_t territory);
    EndMoveResponse endMove(const UnitMoveId& move);
    AbortMoveResponse abortMove(const UnitMoveId& move);
    GetMoveableStateResponse getMoveableState(const UnitId& unit);
    GetMoveableUnitsResponse getMoveableUnits();
    GetPurchasedUnitsResponse getPurchasedUnits();
    // A move along the territories after its start, ended; every step must be accepted.
    UnitMoveId moveAlong(const CombatUnit* stack, const std::vector<uint32_t>& steps, uint32_t size = 1);

    // The neutrality cost in the last update of the phase among the views; none when no view has one.
    static std::optional<uint32_t> neutralityCost(const std::vector<std::string>& views);
    // The move as its last update among the views shows it; none when no view updates it.
    static std::optional<ShownMove> shownMove(const std::vector<std::string>& views, const UnitMoveId& move);
    // The move a BeginMove response names; UnitMoveId 0 when it names none.
    static UnitMoveId begunMove(const BeginMoveResponse& response);
    // The response's document from its accepted flag on.
    static std::string answer(const GameMasterResponse& response);
};
