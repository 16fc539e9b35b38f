#pragma once

#include "server/model/MoveBook.h"
#include "server/model/NonCombatMove.h"

#include <cstdint>

using NonCombatMoveRange = MoveBook<NonCombatMove>::Range;

// The order book of the non-combat movement phase.
class NonCombatMoves : public MoveBook<NonCombatMove> {
public:
    // A new move of the whole stack from start, appended to added; transport marks a stack of
    // transports.
    NonCombatMove* addUnitMove(CombatUnit* stack, Territory* start, uint32_t maxSize,
                               bool transport);
    // A new move of a cargo stack off its carrier from start, appended to added.
    NonCombatMove* addCargoMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start,
                                uint32_t maxSize);
};
