#pragma once

#include <cstdint>
#include <vector>

class CombatMove;
class CombatMoves;
class CombatUnit;
class CombatUnitCargo;
class FighterLanding;
class GameModel;
class InvaderUnit;
class Nation;
class Referee;
class Territory;
class UnitType;

// The combat movement phase's read-only companion of its move book: it counts what the moves
// already made leave movable, how much cargo room is used or free, how far a unit type may go,
// and whether every fighter that moved can still land. It changes nothing and owns nothing.
// Counts are summed in 64 bits; a count that would pass 2^32-1 is answered as 2^32-1, and
// differences stop at 0.
class CombatMoveAuditor {
public:
    CombatMoveAuditor(CombatMoves& moves, Referee& referee, GameModel& model, Nation& nation);

    // Steps a unit of the type may move this phase, with the nation's technologies.
    uint32_t movementAllowance(const UnitType& type) const;
    // Units of the stack that closed stack moves take away.
    uint32_t movedCount(CombatUnit& unit) const;
    // Units of the stack still free to begin a move: those not moved and not needed to carry
    // what boarded the stack.
    uint32_t movableCount(CombatUnit& unit) const;
    // Room taken by the cargo aboard.
    uint32_t cargoLoad(CombatUnit& unit) const;
    uint32_t cargoLoad(InvaderUnit& unit) const;
    uint32_t freeCargoSpace(InvaderUnit& unit) const;
    // Room taken by the units of closed moves that boarded the stack.
    uint32_t ladedLoad(CombatUnit& unit) const;
    uint32_t usedCargoSpace(CombatUnit& unit) const;
    // Cargo room of the units of the stack that do not move.
    uint32_t stayingCapacity(CombatUnit& unit) const;
    // Room taken by the units of closed moves that boarded the moving units of this move.
    uint32_t boardedLoad(const CombatMove& move) const;
    // Carrying units of the type that a load needs; 0 for a type that carries nothing.
    uint32_t carriersNeeded(const UnitType& type, uint32_t load) const;
    bool canCarry(const UnitType& carrier, const UnitType& cargo) const;
    // Units of the cargo stack that no closed move takes away.
    uint32_t movableCargoCount(CombatUnitCargo& cargo) const;
    // Units like the cargo stack that closed moves take off the carrier.
    uint32_t movedCargoCount(CombatUnit& carrier, CombatUnitCargo& cargo) const;
    // Some territory of the path, the start included, is held by an enemy of the current nation.
    bool pathEntersEnemyTerritory(const CombatMove& move) const;
    // A closed move is bound to attack the territory.
    bool isAttackTarget(Territory& territory) const;
    // Every fighter of the book's moves reaches land of its team or a carrier with room for it;
    // also true when the search for carriers gives up at its limit.
    bool canFightersLand() const;

private:
    uint64_t cargoSpace(const UnitType& type, uint64_t count) const;
    uint64_t capacity(const UnitType& type, uint64_t count) const;
    uint64_t movedCount64(CombatUnit& unit) const;
    uint64_t cargoLoad64(CombatUnit& unit) const;
    uint64_t ladedLoad64(CombatUnit& unit) const;
    // Room given back by the cargo that the book's cargo moves take off the carrier.
    uint64_t leftCargoLoad(CombatUnit& carrier) const;
    // Room for fighters on count carriers of the stack, never below 0.
    uint64_t roomAboard(CombatUnit& carrier, uint64_t count) const;
    std::vector<uint32_t> carrierZones(Territory& start, uint32_t steps) const;
    // The end and the sea zones within the fighter's remaining moves.
    std::vector<uint32_t> fighterZones(Territory& end, uint32_t remaining) const;
    // The fighters that no land within reach takes.
    void addFighterNeeds(FighterLanding& landing) const;
    // Own unmoved carriers, allied carriers, then own moved carriers.
    void addCarrierOffers(FighterLanding& landing) const;

    CombatMoves& m_moves;
    Referee& m_referee;
    GameModel& m_model;
    Nation& m_nation;
};
