#pragma once

#include <cstdint>

class CombatUnit;
class CombatUnitCargo;
class GameModel;
class Nation;
class NonCombatMove;
class NonCombatMoves;
class Referee;
class UnitType;

// The non-combat movement phase's accounting over its move book: how many units of a stack or
// cargo stack are still free to move, how much cargo room a carrier or a moving carrier has
// left, how far a type moves, what may carry what, and which aircraft still have to land. Only
// the ended moves of the book count. It changes nothing and owns nothing. Room is summed in 64
// bits and answered as at most 2^32-1; differences stop at 0.
class NonCombatMoveRules {
public:
    NonCombatMoveRules(const NonCombatMoves& moves, Referee& referee, GameModel& model, Nation& nation);

    // Steps a unit of the type gets in this phase, with the nation's technologies.
    uint32_t movementAllowance(const UnitType& type) const;
    bool mayCarry(const UnitType& carrier, const UnitType& cargo) const;
    // Cargo room the move's units take.
    uint32_t moveCargoSize(const NonCombatMove& move) const;
    // Cargo room the stack's own cargo takes.
    uint32_t cargoLoad(CombatUnit& stack) const;
    // The stack's room less its own cargo.
    uint32_t freeCargoSpace(CombatUnit& stack) const;
    // Room in use: its own cargo and the ended moves onto it, less the ended cargo moves off it.
    uint32_t phaseLoad(CombatUnit& stack) const;
    // Room left for further moves onto the stack; only its units that stay where they are
    // carry what lands on them or boards them.
    uint32_t freeCapacity(CombatUnit& stack) const;
    // Room left on the units of a moving stack.
    uint32_t freeMoveCapacity(const NonCombatMove& move) const;
    // Units of the stack in ended stack moves.
    uint32_t movedCount(CombatUnit& stack) const;
    bool isFullyMoved(CombatUnit& stack) const;
    // Transports of the stack that units boarded in this phase: they stay where they are.
    uint32_t ladedTransportCount(CombatUnit& stack) const;
    // Units of the stack still free to begin a move.
    uint32_t freeCount(CombatUnit& stack) const;
    uint32_t freeCargoCount(const CombatUnitCargo& cargo) const;
    // A fighter stack with no moves left at sea: it may still land on a carrier.
    bool isStrandedFighter(CombatUnit& stack) const;
    // Units landed on the stack in this phase, so it stays where it is.
    bool hasLandedFighters(CombatUnit& stack) const;
    // An air stack of the nation, with units free, where it may not stay.
    bool mustLand(CombatUnit& stack) const;

private:
    uint64_t room(const UnitType& type, uint64_t count) const;
    uint64_t capacity(const UnitType& type, uint64_t count) const;
    uint64_t moveRoom(const NonCombatMove& move) const;
    uint64_t ladedRoom(CombatUnit& stack) const;
    // Room that the stack's cargo and the ended moves onto it and off it take; with departed,
    // less the cargo that ended stack moves of the stack take along.
    uint64_t load(CombatUnit& stack, bool departed) const;
    template <typename Visit>
    void forEachEnded(Visit visit) const;

    const NonCombatMoves& m_moves;
    Referee& m_referee;
    GameModel& m_model;
    Nation& m_nation;
};
