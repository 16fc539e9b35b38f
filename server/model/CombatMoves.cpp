/*
 * Builds combat moves for whole stacks or for cargo leaving its carrier, and hands their ownership
 * to the book through append.
 */
#include "server/model/CombatMoves.h"

CombatMove* CombatMoves::addUnitMove(CombatUnit* stack, Territory* start, uint32_t maxSize)
{
    return append(std::make_unique<CombatMove>(stack, start, maxSize));
}

CombatMove* CombatMoves::addCargoMove(CombatUnitCargo* cargo, CombatUnit* carrier,
                                      Territory* start, uint32_t maxSize)
{
    return append(std::make_unique<CombatMove>(cargo, carrier, start, maxSize));
}
