/*
 * Creates moves for whole stacks and for cargo stacks; both enter the book's added list, which
 * owns them until clearChanged shifts them to all.
 */
#include "server/model/NonCombatMoves.h"

NonCombatMove* NonCombatMoves::addUnitMove(CombatUnit* stack, Territory* start, uint32_t maxSize,
                                           bool transport)
{
    return append(std::make_unique<NonCombatMove>(stack, start, maxSize, transport));
}

NonCombatMove* NonCombatMoves::addCargoMove(CombatUnitCargo* cargo, CombatUnit* carrier,
                                            Territory* start, uint32_t maxSize)
{
    return append(std::make_unique<NonCombatMove>(cargo, carrier, start, maxSize));
}
