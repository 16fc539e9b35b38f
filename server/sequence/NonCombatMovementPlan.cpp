// The non-combat movement's planning of single moves: beginning a move of a stack or a cargo
// stack, its steps, its size, its end or its drop, and what may still move.

#include "server/sequence/NonCombatMovementState.h"

#include "foundation/ids/NonCombatMoveTarget.h"
#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Saturating.h"
#include "server/model/Territory.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/rules/Referee.h"

#include <memory>
#include <vector>

bool NonCombatMovementState::beginMove(const UnitId& id, BeginMoveResponse& response)
{
    // No second move can begin while one is open. Only endMove and abortMove clear m_openMove, so
    // a client must finish or drop the current move first.
    if (m_openMove)
        return false;
    // Both helpers return null on a refusal before they add anything, so a refused begin leaves
    // the book as it was.
    NonCombatMove* move = m_model.isCargo(id) ? beginCargoMove(id) : beginStackMove(id);
    if (!move)
        return false;
    // The pointer refers to the move held in m_moves and owns nothing. Later requests find the
    // move through it, so it must be cleared whenever that move is closed or removed.
    m_openMove = move;
    response.setUnitMoveId(move->unitMoveId());
    return acceptMove(response);
}

// The cargo must belong to the current nation, but its carrier may be an ally's. A carrier that
// has fully moved holds its cargo back.
NonCombatMove* NonCombatMovementState::beginCargoMove(const UnitId& id)
{
    CombatUnitCargo* cargo = m_model.findCargo(id);
    CombatUnit* carrier = m_model.findCarrier(id);
    Territory* territory = m_model.territoryOf(carrier);
    if (!m_referee.isCurrentNation(cargo->nation()) || !m_referee.isAllyOfCurrent(carrier->nation())
        || m_rules.isFullyMoved(*carrier))
        return nullptr;
    const uint32_t free = m_rules.freeCargoCount(*cargo);
    if (free == 0)
        return nullptr;
    return m_moves.addCargoMove(cargo, carrier, territory, free);
}

// Refuses a stack unless it can move or is a stranded fighter, belongs to the current nation, may
// be in its own territory, has no landed fighters and still has free units. The move starts with
// all free units; changeMoveSize can lower that.
NonCombatMove* NonCombatMovementState::beginStackMove(const UnitId& id)
{
    if (!m_model.isCombatUnit(id))
        return nullptr;
    CombatUnit* stack = m_model.combatUnit(id);
    Territory* territory = m_model.territoryOf(stack);
    if (!m_referee.unitCanMove(*stack) && !m_rules.isStrandedFighter(*stack))
        return nullptr;
    if (!m_referee.isCurrentNation(stack->nation()) || !m_referee.mayEnter(*territory, stack->unitType())
        || m_rules.hasLandedFighters(*stack))
        return nullptr;
    const uint32_t free = m_rules.freeCount(*stack);
    if (free == 0)
        return nullptr;
    NonCombatMove* move = m_moves.addUnitMove(stack, territory, free, stack->unitType() == UnitType::TRANSPORT);
    // The cargo is attached once the move is in the book. The move is still open then, so
    // attachCargo does not count it among the moves that have already taken cargo.
    attachCargo(*move, *stack);
    return move;
}

// Starts from the full count of each cargo entry and takes off what ended moves have claimed. With
// 4 infantry aboard, 1 taken along by an earlier move of this stack and 2 by their own cargo move,
// the new move gets 1.
void NonCombatMovementState::attachCargo(NonCombatMove& move, CombatUnit& stack) const
{
    for (auto cargo = stack.cargo(); cargo.hasNext();) {
        const CombatUnitCargo* entry = cargo.next();
        uint32_t left = entry->count();
        for (auto moves = m_moves.range(); moves.hasNext();) {
            const NonCombatMove* ended = moves.next();
            if (!ended->isClosed())
                continue;
            if (ended->kind() == NonCombatMove::KIND_UNIT && ended->unitId() == stack.unitId())
                for (auto aboard = ended->cargo(); aboard.hasNext();) {
                    const NonCombatMoveCargo* taken = aboard.next();
                    // The subtraction stops at zero. A plain unsigned one would wrap to a huge
                    // count if the claims exceeded the entry.
                    if (taken->unitType() == entry->unitType() && taken->nation() == entry->nation())
                        left = subtractSaturating(left, taken->count());
                }
            // A cargo move names the cargo stack itself, so its whole size comes off this entry.
            if (ended->kind() == NonCombatMove::KIND_CARGO && ended->unitId() == entry->unitId())
                left = subtractSaturating(left, ended->size());
        }
        if (left != 0)
            move.addCargo(entry->unitId(), entry->unitType(), entry->nation(), left);
    }
}

bool NonCombatMovementState::moveToTerritory(const UnitMoveId& id, const TerritoryId& territoryId,
                                             GameMasterResponse& response)
{
    // A move already bound for a unit or another move is refused here and takes no further steps.
    NonCombatMove* move = plannedMove(id, true);
    if (!move)
        return false;
    Territory& next = *m_model.territory(territoryId);
    if (!m_model.areAdjacent(move->lastTerritory(), next))
        return false;
    // An unladed move is held to its allowance, to the entry rules and to mayStep. A laded one
    // skips all three: it needs exactly one recorded step, and the next territory must be land
    // whose owner is no enemy.
    if (!move->isLaded()) {
        // The count is taken before the new step is added. With 2 moves allowed, the tests at 0
        // and 1 steps pass and the one at 2 fails.
        if (move->steps() >= move->movesAllowed() || !m_referee.mayEnter(next, move->unitType())
            || !mayStep(*move, next))
            return false;
    } else if (move->steps() != 1 || !m_referee.isLand(next.territoryType())
               || m_referee.isEnemyOfCurrent(next.owner())) {
        // Units aboard a transport take the one step ashore.
        return false;
    }
    move->addStep(&next);
    return acceptMove(response);
}

bool NonCombatMovementState::mayStep(const NonCombatMove& move, Territory& next) const
{
    // A sea passage depends on both ends of the step, so the last territory is needed as well as
    // the next.
    if (m_referee.isSeaUnit(move.unitType()))
        return !m_referee.isHostileToCurrent(next) && !m_referee.isPassageBlockedForCurrent(*move.lastTerritory(), next);
    // Only neutral land stops an aircraft here. Flying over enemy land passes this test, because
    // mayEndAt judges the landing separately.
    if (m_referee.isAirUnit(move.unitType()))
        return !m_referee.isLand(next.territoryType()) || !m_referee.isNeutral(next);
    return !m_referee.isEnemyOfCurrent(next.owner());
}

bool NonCombatMovementState::mayEndAt(const NonCombatMove& move) const
{
    Territory& last = *move.lastTerritory();
    // Sea units are judged by hostility alone and return here, so the owner test below applies to
    // land and air units.
    if (m_referee.isSeaUnit(move.unitType()))
        return !m_referee.isHostileToCurrent(last);
    if (m_referee.isEnemyOfCurrent(last.owner()))
        return false;
    // Aircraft may not end over sea or on land conquered this turn. Ending on a carrier does not
    // come through here, since such a move has another target than a territory.
    return !m_referee.isAirUnit(move.unitType()) || (!m_referee.isSea(last.territoryType()) && !last.isConquered());
}

bool NonCombatMovementState::endMove(const UnitMoveId& id, GameMasterResponse& response)
{
    NonCombatMove* move = openMove(id);
    if (!move || !move->hasMoved())
        return false;
    // Moves bound for a unit or another move end wherever they are.
    if (move->target() == NonCombatMoveTarget::TERRITORY && !mayEndAt(*move))
        return false;
    // Only a stack's own move has a stack to redraw; for a cargo move the pointer stays null and
    // acceptMove skips that view.
    CombatUnit* stack = move->kind() == NonCombatMove::KIND_UNIT ? m_model.combatUnit(move->unitId()) : nullptr;
    // Closing comes before acceptMove, so the views and the stack's landing flag are worked out
    // with this move already ended.
    move->close();
    m_openMove = nullptr;
    return acceptMove(response, stack);
}

// Drops the open move or, when none is open, an ended one. Ended moves that joined it are removed
// too, as their target would no longer exist.
bool NonCombatMovementState::abortMove(const UnitMoveId& id, GameMasterResponse& response)
{
    NonCombatMove* move = m_moves.find(id);
    CombatUnit* stack = nullptr;
    if (m_openMove) {
        if (move != m_openMove)
            return false;
    } else {
        // Units aboard a moving transport come off only with the transport's move.
        if (move->target() == NonCombatMoveTarget::MOVE
            && m_moves.find(move->targetMoveId())->unitType() == UnitType::TRANSPORT)
            return false;
        if (move->kind() == NonCombatMove::KIND_UNIT)
            stack = m_model.combatUnit(move->unitId());
    }
    // The joined moves are gathered first and removed afterwards, so the book does not change
    // while its range is being walked.
    std::vector<const NonCombatMove*> joined;
    for (auto moves = m_moves.range(); moves.hasNext();) {
        const NonCombatMove* other = moves.next();
        if (other->isClosed() && other->target() == NonCombatMoveTarget::MOVE && other->targetMoveId() == id)
            joined.push_back(other);
    }
    for (const NonCombatMove* other : joined) {
        if (m_openMove)
            m_openMove->removeCargo(other->unitId());
        m_moves.remove(other->unitMoveId());
    }
    m_moves.remove(id);
    m_openMove = nullptr;
    // The stack is shown after the removals, so its landing flag no longer reflects the dropped
    // moves.
    if (stack)
        showStack(*stack);
    return acceptMove(response);
}

// The change is a signed difference added to the present size, not the new size itself.
bool NonCombatMovementState::changeMoveSize(const UnitMoveId& id, int32_t change, GameMasterResponse& response)
{
    NonCombatMove* move = plannedMove(id, false);
    if (!move)
        return false;
    // The sum is made in 64 bits. Size 2 with change -3 gives -1 and is refused, where 32-bit
    // unsigned arithmetic would wrap to 4294967295.
    const int64_t size = int64_t{move->size()} + change;
    if (size < 0 || size < move->minSize() || size > move->maxSize())
        return false;
    // The room is worked out for the whole new size, not just for the units added.
    const uint64_t room = uint64_t{m_referee.cargoSize(move->unitType(), 1)} * uint64_t(size);
    if (move->isLaded() && room > m_rules.freeCapacity(*m_model.combatUnit(move->ladedOnto())))
        return false;
    if (move->kind() == NonCombatMove::KIND_UNIT && move->unitType() == UnitType::TRANSPORT) {
        // A transport move may not shrink below what it has to carry. If each transport held 2,
        // going from 3 to 2 would leave room for 4, and a load of 3 aboard plus 2 joined would
        // refuse it.
        const uint64_t capacity = uint64_t{m_referee.cargoCapacity(move->unitType(), 1)} * uint64_t(size);
        if (capacity < m_rules.cargoLoad(*m_model.combatUnit(move->unitId())) + joinedLoad(*move))
            return false;
    }
    move->setSize(static_cast<uint32_t>(size));
    return acceptMove(response);
}

uint64_t NonCombatMovementState::joinedLoad(const NonCombatMove& move) const
{
    uint64_t load = 0;
    for (auto moves = m_moves.range(); moves.hasNext();) {
        const NonCombatMove* other = moves.next();
        // Only ended stack moves bound for this move count; cargo moves and the move still open
        // add nothing.
        if (other->isClosed() && other->kind() == NonCombatMove::KIND_UNIT
            && other->target() == NonCombatMoveTarget::MOVE && other->targetMoveId() == move.unitMoveId())
            load += m_rules.moveCargoSize(*other);
    }
    return load;
}

// Only reads, so it accepts the response directly and sends no move views. The stack and its cargo
// are judged separately: cargo of the current nation can be listed even when the stack itself
// cannot move.
bool NonCombatMovementState::listMoveableState(const UnitId& id, GetMoveableStateResponse& response)
{
    if (m_openMove)
        return false;
    CombatUnit& stack = *m_model.combatUnit(id);
    if (m_referee.isCurrentNation(stack.nation()) && !m_rules.hasLandedFighters(stack)
        && (m_referee.unitCanMove(stack) || m_rules.isStrandedFighter(stack)) && m_rules.freeCount(stack) != 0)
        response.setMoveable(true);
    for (auto cargo = stack.cargo(); cargo.hasNext();) {
        CombatUnitCargo* entry = cargo.next();
        if (!m_referee.isCurrentNation(entry->nation()) || !m_referee.cargoCanMove(*entry))
            continue;
        if (const uint32_t free = m_rules.freeCargoCount(*entry); free != 0)
            response.addCargoUnit(entry->unitId(), entry->unitType(), entry->nation()->nationId(), free);
    }
    if (stack.unitType() == UnitType::TRANSPORT)
        response.setTransport(true);
    response.setAccepted();
    return true;
}

bool NonCombatMovementState::listMoveableUnits(GetMoveableUnitsResponse& response)
{
    if (m_openMove)
        return false;
    // The list returned by combatUnits belongs to the caller, and the unique_ptr frees it on
    // return.
    std::unique_ptr<CombatForce> stacks(m_model.combatUnits());
    while (stacks->hasNext()) {
        CombatUnit& stack = *stacks->next();
        // Allied stacks stay in the walk because they may carry cargo that can move.
        if (m_referee.isEnemyOfCurrent(stack.nation()))
            continue;
        const TerritoryId& territory = m_model.territoryOf(&stack)->territoryId();
        const uint32_t free = m_rules.freeCount(stack);
        if ((m_referee.unitCanMove(stack) || m_rules.isStrandedFighter(stack)) && free != 0)
            response.addUnit(stack.unitId(), stack.unitType(), free, stack.movesLeft(), territory);
        // Cargo is reported with the territory of the stack that carries it, whether or not that
        // stack was listed.
        for (auto cargo = stack.cargo(); cargo.hasNext();) {
            CombatUnitCargo* entry = cargo.next();
            const uint32_t freeCargo = m_rules.freeCargoCount(*entry);
            if (m_referee.cargoCanMove(*entry) && freeCargo != 0)
                response.addCargoUnit(entry->unitId(), entry->unitType(), freeCargo, entry->movesLeft(), territory);
        }
    }
    response.setAccepted();
    return true;
}
