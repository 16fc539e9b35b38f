#pragma once

#include "server/model/CombatMove.h"
#include "server/model/MoveBook.h"

#include <cstdint>

using CombatMoveRange = MoveBook<CombatMove>::Range;

// The order book of the combat movement phase: its moves and the neutrality cost that the phase
// works out for entering neutral territories and takes from the treasury at its end.
class CombatMoves : public MoveBook<CombatMove> {
public:
    // A new move of the whole stack from start, appended to added.
    CombatMove* addUnitMove(CombatUnit* stack, Territory* start, uint32_t maxSize);
    // A new move of a cargo stack off its carrier from start, appended to added.
    CombatMove* addCargoMove(CombatUnitCargo* cargo, CombatUnit* carrier, Territory* start,
                             uint32_t maxSize);

    void setNeutralityCost(uint32_t cost) { m_neutralityCost = cost; }
    uint32_t neutralityCost() const { return m_neutralityCost; }

private:
    uint32_t m_neutralityCost = 0;
};
