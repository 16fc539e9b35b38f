// The end of the non-combat movement: the whole book applied to the board in a fixed order, the
// cargo loaded onto single carriers split off their stacks as they fill, like stacks merged, the
// aircraft that did not land lost, and the turn's moves and attacks cleared.

#include "server/sequence/NonCombatMovementState.h"

#include "foundation/ids/NonCombatMoveTarget.h"
#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Stacks of a model iteration, taken out before the walk changes them.
std::vector<CombatUnit*> collect(CombatForce* iteration)
{
    // The iteration is owned and freed here; the stacks it yields are only pointed to.
    std::unique_ptr<CombatForce> stacks(iteration);
    std::vector<CombatUnit*> units;
    while (stacks->hasNext())
        units.push_back(stacks->next());
    return units;
}

// Nations are compared by id, so two objects for one nation still match.
bool isLike(const CombatUnit& stack, const UnitType& type, const Nation* nation)
{
    return stack.unitType() == type && stack.nation()->nationId() == nation->nationId();
}

} // namespace

// Looks up every unit, cargo stack, move and territory that the book names and drops the results.
// It changes nothing, and no path returns false, so an id that cannot be resolved shows itself
// only in the lookup.
bool NonCombatMovementState::checkBook()
{
    for (auto moves = m_moves.range(); moves.hasNext();) {
        const NonCombatMove& move = *moves.next();
        if (move.kind() == NonCombatMove::KIND_CARGO) {
            m_model.findCargo(move.unitId());
            m_model.combatUnit(move.carrierId());
        } else {
            m_model.combatUnit(move.unitId());
        }
        if (move.target() == NonCombatMoveTarget::UNIT)
            m_model.combatUnit(move.targetUnitId());
        if (move.target() == NonCombatMoveTarget::MOVE)
            m_moves.find(move.targetMoveId());
        if (move.hasUnladeTerritory())
            m_model.territory(move.unladeTerritoryId());
    }
    return true;
}

// The order matters. Moves go first, so that units stand where they ended. Merging empties stacks,
// which are removed before settleUnits walks the nation's units. settleUnits reads the attacked
// marks to find the aircraft that are lost, so clearAttacks must come last.
void NonCombatMovementState::applyBook()
{
    commitMoves();
    mergeStacks(m_nation);
    m_model.removeEmptyUnits();
    settleUnits();
    m_model.removeEmptyUnits();
    clearAttacks();
}

void NonCombatMovementState::commitMoves()
{
    // Units join a move before it goes, and land on a stack before the stack's own moves; cargo
    // leaves its carrier before the carrier leaves.
    std::vector<NonCombatMove*> order;
    // Three targets times two kinds give six passes over the book. A fighter that joins a
    // carrier's move falls in the first or second pass and the carrier's own move to a territory
    // in the sixth, so the fighter is in the move's cargo by the time the carrier arrives.
    for (const NonCombatMoveTarget* target :
         {&NonCombatMoveTarget::MOVE, &NonCombatMoveTarget::UNIT, &NonCombatMoveTarget::TERRITORY})
        for (uint32_t kind : {NonCombatMove::KIND_CARGO, NonCombatMove::KIND_UNIT})
            for (auto moves = m_moves.range(); moves.hasNext();) {
                NonCombatMove* move = moves.next();
                if (move->target() == *target && move->kind() == kind)
                    order.push_back(move);
            }
    // What each stack move takes of its own stack's cargo, before other units join it.
    std::map<const NonCombatMove*, TakenCargo> taken;
    // Must be noted before the first commit, because joinMove may raise an entry that is already
    // there. With 2 fighters taken along and 1 joined, the entry says 3, yet only 2 may leave the
    // old stack's cargo.
    for (const NonCombatMove* move : order)
        for (auto cargo = move->cargo(); cargo.hasNext();) {
            const NonCombatMoveCargo* entry = cargo.next();
            taken[move].emplace_back(entry->unitId(), entry->count());
        }
    for (NonCombatMove* move : order) {
        m_bridge.removeNonCombatMove(*move);
        if (move->kind() == NonCombatMove::KIND_CARGO)
            commitCargoMove(*move);
        else
            commitStackMove(*move, taken[move]);
    }
    // Emptied stacks are removed only after the whole book, so a later move can still look up a
    // stack that an earlier one emptied.
    m_model.removeEmptyUnits();
}

// Units bound for a stack or a move become cargo there and get no stack of their own; the others
// arrive as a new stack in the last territory. In each case they are placed first and then counted
// off the stack they came from.
void NonCombatMovementState::commitStackMove(NonCombatMove& move, const TakenCargo& taken)
{
    CombatUnit& stack = *m_model.combatUnit(move.unitId());
    if (move.target() == NonCombatMoveTarget::UNIT) {
        loadCargo(*m_model.combatUnit(move.targetUnitId()), move.unitType(), move.nation(), move.size());
        leaveStack(stack, move.size());
        return;
    }
    if (move.target() == NonCombatMoveTarget::MOVE) {
        joinMove(move);
        leaveStack(stack, move.size());
        return;
    }
    Territory* destination = move.lastTerritory();
    // The moved units arrive as one new stack without cargo. Their cargo follows entry by entry,
    // either as stacks on the shore or through loadCargo, which spreads it over single carriers.
    CombatUnit* arrived = m_model.createCombatUnit(move.unitType(), move.nation(), move.size(), destination);
    m_bridge.addUnit(arrived, destination);
    Territory* shore = move.hasUnladeTerritory() ? m_model.territory(move.unladeTerritoryId()) : nullptr;
    for (auto cargo = move.cargo(); cargo.hasNext();) {
        const NonCombatMoveCargo* entry = cargo.next();
        if (shore)
            m_bridge.addUnit(m_model.createCombatUnit(entry->unitType(), entry->nation(), entry->count(), shore),
                             shore);
        else
            loadCargo(*arrived, entry->unitType(), entry->nation(), entry->count());
    }
    stack.decrease(move.size());
    // An emptied stack is taken off as a whole, so its cargo need not be reduced entry by entry.
    if (stack.isEmpty()) {
        m_bridge.removeUnit(&stack);
        return;
    }
    // Units that joined the move left stacks of their own; only the cargo taken along leaves this one.
    for (auto aboard = stack.cargo(); aboard.hasNext();) {
        CombatUnitCargo* held = aboard.next();
        for (const auto& [cargoId, count] : taken)
            if (cargoId == held->unitId())
                held->decrease(count);
    }
    m_model.removeEmptyCargo();
    m_bridge.updateUnit(&stack);
}

// Here unitId names the cargo stack and carrierId the stack that holds it, so both are looked up
// before anything is changed.
void NonCombatMovementState::commitCargoMove(NonCombatMove& move)
{
    CombatUnitCargo& cargo = *m_model.findCargo(move.unitId());
    CombatUnit& carrier = *m_model.combatUnit(move.carrierId());
    if (move.target() == NonCombatMoveTarget::UNIT) {
        loadCargo(*m_model.combatUnit(move.targetUnitId()), move.unitType(), move.nation(), move.size());
    } else if (move.target() == NonCombatMoveTarget::MOVE) {
        joinMove(move);
    } else {
        Territory* destination = move.lastTerritory();
        m_bridge.addUnit(m_model.createCombatUnit(move.unitType(), move.nation(), move.size(), destination),
                         destination);
    }
    cargo.decrease(move.size());
    if (cargo.isEmpty())
        m_model.removeEmptyCargo();
    // Only the carrier is used from here on, as the cargo stack may be gone after
    // removeEmptyCargo.
    m_bridge.updateUnit(&carrier);
}

// Raises the entry of the same type and nation if the moving stack has one, otherwise adds an
// entry under the joining unit's id. It works only while the carrier's move is still to be
// committed, since commitStackMove reads that cargo when the stack arrives.
void NonCombatMovementState::joinMove(const NonCombatMove& move)
{
    NonCombatMove& carrier = *m_moves.find(move.targetMoveId());
    for (auto cargo = carrier.cargo(); cargo.hasNext();) {
        const NonCombatMoveCargo* entry = cargo.next();
        if (entry->unitType() == move.unitType() && entry->nation()->nationId() == move.nation()->nationId()) {
            carrier.increaseCargo(entry->unitId(), move.size());
            return;
        }
    }
    carrier.addCargo(move.unitId(), move.unitType(), move.nation(), move.size());
}

void NonCombatMovementState::leaveStack(CombatUnit& stack, uint32_t size)
{
    stack.decrease(size);
    if (stack.isEmpty())
        m_bridge.removeUnit(&stack);
    else
        m_bridge.updateUnit(&stack);
}

// Fills the single carriers already split off this stack before splitting off more, so that loads
// arriving one after another share carriers. With room for 2 fighters each, 1 fighter now and 1
// later end up on the same single, not on two half-empty ones.
void NonCombatMovementState::loadCargo(CombatUnit& carrier, const UnitType& type, Nation* nation, uint32_t count)
{
    const uint32_t perUnit = m_referee.cargoSize(type, 1);
    auto [split, end] = m_splits.equal_range(&carrier);
    for (; split != end && count != 0; ++split) {
        CombatUnit& single = *split->second;
        const uint32_t free = m_rules.freeCargoSpace(single);
        uint32_t loaded = count;
        // Only whole units are loaded: 3 free room and a size of 2 take 3 / 2 = 1 unit, and the
        // rest goes on to the next single.
        if (uint64_t{perUnit} * count > free)
            loaded = perUnit == 0 ? 0 : free / perUnit;
        if (loaded == 0)
            continue;
        addCargo(single, type, nation, loaded);
        count -= loaded;
        m_bridge.updateUnit(&single);
    }
    if (count != 0)
        splitCarrier(carrier, type, nation, count);
}

// Each pass takes one carrier out of the stack as a stack of its own and loads it. With a capacity
// of 5, units of size 2 and a count of 5, a stack of 4 carriers yields singles with 2, 2 and 1
// units and keeps 1 carrier without new cargo.
void NonCombatMovementState::splitCarrier(CombatUnit& carrier, const UnitType& type, Nation* nation, uint32_t count)
{
    const uint64_t perCarrier = m_referee.cargoCapacity(carrier.unitType(), 1);
    const uint64_t perUnit = m_referee.cargoSize(type, 1);
    Territory* territory = m_model.territoryOf(&carrier);
    while (count != 0) {
        uint32_t loaded = count;
        if (perUnit * count > perCarrier)
            // At least one unit per carrier, so that the loading always ends.
            loaded = static_cast<uint32_t>(std::clamp<uint64_t>(perCarrier / std::max<uint64_t>(perUnit, 1), 1, count));
        if (carrier.count() <= 1) {
            // The last carrier of the stack takes all the rest.
            addCargo(carrier, type, nation, count);
            break;
        }
        CombatUnit* single = m_model.createCombatUnit(carrier.unitType(), carrier.nation(), 1, territory);
        single->addCargo(type, nation, loaded);
        m_bridge.addUnit(single, territory);
        // Remembered under the stack it came from, so that loadCargo offers this single to later
        // loads first.
        m_splits.emplace(&carrier, single);
        carrier.decrease(1);
        count -= loaded;
    }
    m_bridge.updateUnit(&carrier);
}

// Raises a like entry where there is one, so cargo of one type and nation is not spread over
// several entries of the same stack.
void NonCombatMovementState::addCargo(CombatUnit& stack, const UnitType& type, Nation* nation, uint32_t count)
{
    for (auto cargo = stack.cargo(); cargo.hasNext();) {
        CombatUnitCargo* held = cargo.next();
        if (held->unitType() == type && held->nation()->nationId() == nation->nationId()) {
            held->increase(count);
            return;
        }
    }
    stack.addCargo(type, nation, count);
}

// Folds a stack into another of the same type and nation, at sea and on allied land. Stacks with
// cargo stay apart, as their load belongs to those very carriers. Of three like stacks with 2, 3
// and 1 units, the first goes into the second (5), the second into the third (6), and the third
// finds no partner left.
void NonCombatMovementState::mergeStacks(Nation* nation)
{
    std::unique_ptr<Terrain> territories(m_model.territories());
    while (territories->hasNext()) {
        Territory& territory = *territories->next();
        const bool land = m_referee.isLand(territory.territoryType());
        if (!(land && m_referee.isAlly(territory.owner(), nation)) && !m_referee.isSea(territory.territoryType()))
            continue;
        // The list is taken once per territory. Stacks emptied on the way stay in it and are
        // passed over by the isEmpty tests; applyBook has them removed afterwards.
        const std::vector<CombatUnit*> stacks = collect(m_model.territoryUnits(territory));
        for (CombatUnit* stack : stacks) {
            if (stack->nation()->nationId() != nation->nationId() || stack->isEmpty() || stack->hasCargo())
                continue;
            auto like = std::find_if(stacks.begin(), stacks.end(), [stack](const CombatUnit* other) {
                return other != stack && isLike(*other, stack->unitType(), stack->nation()) && !other->isEmpty()
                    && !other->hasCargo();
            });
            if (like == stacks.end())
                continue;
            (*like)->increase(stack->count());
            m_bridge.updateUnit(*like);
            stack->clear();
            m_bridge.removeUnit(stack);
        }
    }
}

// Walks a list taken beforehand, since clearing and removing stacks could disturb a running
// iteration. Aircraft where they may not stay are lost; the other stacks end with no moves left
// and not committed, and so does the cargo's movement.
void NonCombatMovementState::settleUnits()
{
    for (CombatUnit* stack : collect(m_model.nationUnits(m_nation->nationId()))) {
        Territory& territory = *m_model.territoryOf(stack);
        // The units that flew on have left the stack: those left behind did not land.
        if (m_referee.isAirUnit(stack->unitType())
            && (territory.isAttacked() || m_referee.isEnemyOfCurrent(territory.owner()))) {
            stack->clear();
            m_bridge.removeUnit(stack);
            continue;
        }
        // Noted before the fields are reset, as the old values are gone afterwards. A change in
        // the stack or in one of its cargo entries is enough to send the update, and an unchanged
        // stack sends none.
        bool changed = stack->movesLeft() != 0 || stack->isCommitted();
        stack->setMovesLeft(0);
        stack->setCommitted(false);
        for (auto cargo = stack->cargo(); cargo.hasNext();) {
            CombatUnitCargo* held = cargo.next();
            changed = changed || held->movesLeft() != 0;
            held->setMovesLeft(0);
        }
        if (changed)
            m_bridge.updateUnit(stack);
    }
}

// Covers the whole board, not just the territories where the nation has units, so that no mark
// outlives the phase.
void NonCombatMovementState::clearAttacks()
{
    std::unique_ptr<Terrain> territories(m_model.territories());
    while (territories->hasNext()) {
        Territory* territory = territories->next();
        if (territory->isAttacked())
            territory->setAttacked(false);
    }
}
