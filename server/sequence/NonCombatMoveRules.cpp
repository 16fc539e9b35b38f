/*
 * Answers how much of a stack, a cargo stack or a moving stack the phase's book has already used
 * up. The counting methods walk the book afresh on each call and cache nothing, so an answer holds
 * only until the book or the board changes. Sizes and capacities come from the referee for a
 * single unit, are multiplied and summed in 64 bits by the private helpers, and are narrowed where
 * a public method returns them. The counts build on each other: movedCount goes into freeCapacity
 * and freeCount, and freeCount into mustLand.
 */
#include "server/sequence/NonCombatMoveRules.h"

#include "foundation/ids/NonCombatMoveTarget.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/Nation.h"
#include "server/model/NonCombatMoves.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <limits>

namespace {

// A plain cast would wrap: 2^32 + 5 would come out as 5, a tiny load, where this gives 4294967295.
uint32_t clamp32(uint64_t value)
{
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

// An unsigned difference below zero would wrap to a huge number and look like plenty of room; 3
// less 5 is 0 here.
uint64_t subtract(uint64_t from, uint64_t amount)
{
    return amount > from ? 0 : from - amount;
}

bool isUnitMove(const NonCombatMove& move)
{
    return move.kind() == NonCombatMove::KIND_UNIT;
}

bool isCargoMove(const NonCombatMove& move)
{
    return move.kind() == NonCombatMove::KIND_CARGO;
}

} // namespace

NonCombatMoveRules::NonCombatMoveRules(const NonCombatMoves& moves, Referee& referee, GameModel& model,
                                       Nation& nation)
    : m_moves(moves), m_referee(referee), m_model(model), m_nation(nation)
{
}

// A return inside a visitor ends the work on that one move, not the walk over the book.
template <typename Visit>
void NonCombatMoveRules::forEachEnded(Visit visit) const
{
    for (auto moves = m_moves.range(); moves.hasNext();) {
        const NonCombatMove* move = moves.next();
        if (move->isClosed())
            visit(*move);
    }
}

// The count is 64 bits wide, so the product is too, and a big stack does not overflow 32 bits on
// the way.
uint64_t NonCombatMoveRules::room(const UnitType& type, uint64_t count) const
{
    return m_referee.cargoSize(type, 1) * count;
}

uint64_t NonCombatMoveRules::capacity(const UnitType& type, uint64_t count) const
{
    return m_referee.cargoCapacity(type, 1) * count;
}

uint64_t NonCombatMoveRules::moveRoom(const NonCombatMove& move) const
{
    return room(move.unitType(), move.size());
}

// The technology gives both air types two more steps: fighters 6 instead of 4, bombers 8 instead
// of 6. A type that no branch covers gets 0.
uint32_t NonCombatMoveRules::movementAllowance(const UnitType& type) const
{
    const bool longRange = m_nation.hasTechnology(TechnologyId::LONG_RANGE_AIRCRAFT);
    if (type == UnitType::INFANTRY || type == UnitType::AA_GUN)
        return 1;
    if (type == UnitType::FIGHTER)
        return longRange ? 6 : 4;
    if (type == UnitType::BOMBER)
        return longRange ? 8 : 6;
    if (type == UnitType::ARMOR || m_referee.isSeaUnit(type))
        return 2;
    return 0;
}

// Judges the types alone; nations, distance and room are left to the callers.
bool NonCombatMoveRules::mayCarry(const UnitType& carrier, const UnitType& cargo) const
{
    if (carrier == UnitType::CARRIER)
        return cargo == UnitType::FIGHTER;
    if (carrier == UnitType::TRANSPORT)
        return m_referee.isLandUnit(cargo);
    return false;
}

uint32_t NonCombatMoveRules::moveCargoSize(const NonCombatMove& move) const
{
    return clamp32(moveRoom(move));
}

uint32_t NonCombatMoveRules::cargoLoad(CombatUnit& stack) const
{
    uint64_t total = 0;
    for (auto cargo = stack.cargo(); cargo.hasNext();) {
        const CombatUnitCargo* entry = cargo.next();
        total += room(entry->unitType(), entry->count());
    }
    return clamp32(total);
}

// Looks at the stack as it stands on the board and leaves the book out. loadCargo uses it while
// the book is being applied, to see what a single carrier holds at that moment.
uint32_t NonCombatMoveRules::freeCargoSpace(CombatUnit& stack) const
{
    return clamp32(subtract(capacity(stack.unitType(), stack.count()), cargoLoad(stack)));
}

// What comes on and what goes off are summed apart and subtracted once at the end, so the order of
// the moves in the book cannot make a running total stop at 0 too early.
uint64_t NonCombatMoveRules::load(CombatUnit& stack, bool departed) const
{
    uint64_t onto = cargoLoad(stack);
    uint64_t off = 0;
    forEachEnded([&](const NonCombatMove& move) {
        if (move.target() == NonCombatMoveTarget::UNIT && move.targetUnitId() == stack.unitId())
            onto += moveRoom(move);
        if (move.isLaded() && move.ladedOnto() == stack.unitId())
            onto += moveRoom(move);
        // Cargo that leaves by a move of its own is still in cargoLoad, as the board changes only
        // when the book is applied, so it is taken off here.
        if (isCargoMove(move) && move.carrierId() == stack.unitId())
            off += moveRoom(move);
        if (departed && isUnitMove(move) && move.unitId() == stack.unitId())
            for (auto cargo = move.cargo(); cargo.hasNext();) {
                const NonCombatMoveCargo* entry = cargo.next();
                off += room(entry->unitType(), entry->count());
            }
        if (move.target() != NonCombatMoveTarget::MOVE)
            return;
        for (auto carriers = m_moves.range(); carriers.hasNext();) {
            const NonCombatMove* carrier = carriers.next();
            if (carrier->unitMoveId() == move.targetMoveId() && isUnitMove(*carrier)
                && carrier->unitId() == stack.unitId())
                onto += moveRoom(move);
        }
    });
    return subtract(onto, off);
}

uint32_t NonCombatMoveRules::phaseLoad(CombatUnit& stack) const
{
    return clamp32(load(stack, false));
}

// Say 3 carriers hold 2 room each, their cargo takes 4, and 1 carrier has moved with 2 of that
// aboard. The 2 that stay hold 4, their load is 4 - 2 = 2, and 2 room is left.
uint32_t NonCombatMoveRules::freeCapacity(CombatUnit& stack) const
{
    // Units in ended stack moves sail away with the cargo they took: only the others carry more.
    const uint64_t staying = subtract(stack.count(), movedCount(stack));
    return clamp32(subtract(capacity(stack.unitType(), staying), load(stack, true)));
}

// Units that joined the move become part of its cargo only in joinMove, when the book is applied.
// Until then they must be added from their own moves, or the same room would be given away twice.
uint32_t NonCombatMoveRules::freeMoveCapacity(const NonCombatMove& move) const
{
    uint64_t used = 0;
    for (auto cargo = move.cargo(); cargo.hasNext();) {
        const NonCombatMoveCargo* entry = cargo.next();
        used += room(entry->unitType(), entry->count());
    }
    forEachEnded([&](const NonCombatMove& joined) {
        if (joined.target() == NonCombatMoveTarget::MOVE && joined.targetMoveId() == move.unitMoveId())
            used += moveRoom(joined);
    });
    return clamp32(subtract(capacity(move.unitType(), move.size()), used));
}

uint32_t NonCombatMoveRules::movedCount(CombatUnit& stack) const
{
    uint64_t moved = 0;
    forEachEnded([&](const NonCombatMove& move) {
        if (isUnitMove(move) && move.unitId() == stack.unitId())
            moved += move.size();
    });
    return clamp32(moved);
}

// Also true for an empty stack without moves, as 0 equals 0.
bool NonCombatMoveRules::isFullyMoved(CombatUnit& stack) const
{
    return movedCount(stack) == stack.count();
}

uint64_t NonCombatMoveRules::ladedRoom(CombatUnit& stack) const
{
    uint64_t laded = 0;
    forEachEnded([&](const NonCombatMove& move) {
        if (move.isLaded() && move.ladedOnto() == stack.unitId())
            laded += moveRoom(move);
    });
    return laded;
}

uint32_t NonCombatMoveRules::ladedTransportCount(CombatUnit& stack) const
{
    const uint64_t perUnit = capacity(stack.unitType(), 1);
    // A type that carries nothing would make the division below divide by zero.
    if (perUnit == 0)
        return 0;
    return clamp32((ladedRoom(stack) + 1) / perUnit);
}

// Boarded transports are held back as well as moved ones: of 5 transports with 2 moved and 1
// boarded, 2 are free.
uint32_t NonCombatMoveRules::freeCount(CombatUnit& stack) const
{
    uint64_t taken = movedCount(stack);
    if (stack.unitType() == UnitType::TRANSPORT)
        taken += ladedTransportCount(stack);
    return clamp32(subtract(stack.count(), taken));
}

// Units leave a cargo stack in two ways and both count: by a cargo move, whose unitId is the cargo
// stack's id, or aboard a stack move that took some of them along.
uint32_t NonCombatMoveRules::freeCargoCount(const CombatUnitCargo& cargo) const
{
    uint64_t taken = 0;
    forEachEnded([&](const NonCombatMove& move) {
        if (isCargoMove(move) && move.unitId() == cargo.unitId())
            taken += move.size();
        if (!isUnitMove(move))
            return;
        for (auto entries = move.cargo(); entries.hasNext();) {
            const NonCombatMoveCargo* entry = entries.next();
            if (entry->unitId() == cargo.unitId())
                taken += entry->count();
        }
    });
    return clamp32(subtract(cargo.count(), taken));
}

bool NonCombatMoveRules::isStrandedFighter(CombatUnit& stack) const
{
    return stack.unitType() == UnitType::FIGHTER && stack.movesLeft() == 0
        && m_referee.isSea(m_model.territoryOf(&stack)->territoryType());
}

bool NonCombatMoveRules::hasLandedFighters(CombatUnit& stack) const
{
    if (stack.unitType() != UnitType::CARRIER)
        return false;
    bool landed = false;
    forEachEnded([&](const NonCombatMove& move) {
        landed = landed || (move.target() == NonCombatMoveTarget::UNIT && move.targetUnitId() == stack.unitId());
    });
    return landed;
}

// The territory test is the one settleUnits uses to remove aircraft that did not land. Keep the
// two alike, or aircraft would be lost that this method never named.
bool NonCombatMoveRules::mustLand(CombatUnit& stack) const
{
    if (!m_referee.isAirUnit(stack.unitType()) || stack.nation()->nationId() != m_nation.nationId()
        || freeCount(stack) == 0)
        return false;
    Territory& territory = *m_model.territoryOf(&stack);
    return territory.isAttacked() || m_referee.isEnemyOfCurrent(territory.owner());
}
