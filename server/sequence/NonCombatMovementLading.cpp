// The non-combat movement's loading and unloading: units that land on or board a stack where it
// stands, aircraft that join a moving carrier, units that board a moving transport from the shore,
// and the cargo that a moving transport puts ashore.

#include "server/sequence/NonCombatMovementState.h"

#include "foundation/ids/NonCombatMoveTarget.h"
#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/requests/GameMasterResponse.h"
#include "server/rules/Referee.h"

namespace {

// Compares ids, not addresses; both pointers must be set.
bool sameNation(const Nation* first, const Nation* second)
{
    return first->nationId() == second->nationId();
}

} // namespace

// Ends a move on a stack that stays where it is: aircraft on a carrier, land units on an ally's
// transport. The checks all come before the first change to the move, so a refusal leaves its path
// and target alone. The units become cargo later, in commitStackMove or commitCargoMove.
bool NonCombatMovementState::ladeToUnit(const UnitMoveId& id, const UnitId& carrierId, GameMasterResponse& response)
{
    NonCombatMove* move = plannedMove(id, true);
    if (!move)
        return false;
    CombatUnit& carrier = *m_model.combatUnit(carrierId);
    Territory& there = *m_model.territoryOf(&carrier);
    const UnitType& type = move->unitType();
    // Aircraft may land on a committed carrier; other units may not board one.
    if (!m_referee.isAirUnit(type) && carrier.isCommitted())
        return false;
    // An allowance of 0 sets no limit here. With any other, one step must be left for going
    // aboard.
    if (move->movesAllowed() != 0 && move->steps() >= move->movesAllowed())
        return false;
    if (&there != move->lastTerritory() && !m_model.areAdjacent(move->lastTerritory(), there))
        return false;
    if (!m_rules.mayCarry(carrier.unitType(), type) || m_referee.isEnemy(move->nation(), carrier.nation()))
        return false;
    // Own transports are boarded from the shore with a move of their own.
    if (m_referee.isLandUnit(type) && sameNation(carrier.nation(), move->nation()))
        return false;
    // Cargo cannot be moved onto the very carrier it is leaving.
    if (move->kind() == NonCombatMove::KIND_CARGO && move->carrierId() == carrier.unitId())
        return false;
    // The free room already leaves out what ended moves have booked onto the stack, so several
    // moves cannot claim the same space.
    if (m_rules.freeCapacity(carrier) < m_rules.moveCargoSize(*move))
        return false;
    move->addStep(&there);
    move->setTargetUnit(&carrier);
    // Uses up the allowance: it now equals the steps made, so the step check above refuses a
    // further lading of this move.
    move->setMovesAllowed(move->steps());
    return acceptMove(response);
}

// The aircraft meet the carrier where its move has got to, not where its stack stands on the
// board, so distance and room are both taken from the target move. joinMove later turns them into
// cargo of that move.
bool NonCombatMovementState::ladeToMove(const UnitMoveId& id, const UnitMoveId& targetId, GameMasterResponse& response)
{
    NonCombatMove* move = plannedMove(id, true);
    if (!move || !m_referee.isAirUnit(move->unitType()))
        return false;
    // A stranded fighter has no moves allowed and may still join.
    if (move->movesAllowed() != 0 && move->steps() >= move->movesAllowed())
        return false;
    NonCombatMove& carrier = *m_moves.find(targetId);
    if (carrier.kind() != NonCombatMove::KIND_UNIT)
        return false;
    Territory* there = carrier.lastTerritory();
    if (there != move->lastTerritory() && !m_model.areAdjacent(move->lastTerritory(), there))
        return false;
    if (!m_rules.mayCarry(carrier.unitType(), move->unitType()) || m_referee.isEnemy(move->nation(), carrier.nation()))
        return false;
    if (m_rules.moveCargoSize(*move) > m_rules.freeMoveCapacity(carrier))
        return false;
    move->addStep(there);
    // The carrier's step count is kept along with its id, so the move records how far the carrier
    // had come when it was joined.
    move->setTargetMove(carrier.unitMoveId(), carrier.steps());
    move->setMovesAllowed(move->steps());
    return acceptMove(response);
}

// Boarders from one stack share one move: the first call books a joined move of size 1, and the
// next finds it and adds 1. The tests all come before the first change to the book, so a refused
// boarding leaves no half-made move behind.
bool NonCombatMovementState::ladeUnitFrom(const UnitMoveId& id, const UnitId& boarderId, uint32_t count,
                                          GameMasterResponse& response)
{
    NonCombatMove* move = plannedMove(id, false);
    if (!move || move->kind() != NonCombatMove::KIND_UNIT)
        return false;
    CombatUnit& boarder = *m_model.combatUnit(boarderId);
    Territory* shore = m_model.territoryOf(&boarder);
    CombatUnit& transport = *m_model.combatUnit(move->unitId());
    if (!m_rules.mayCarry(move->unitType(), boarder.unitType()) || !sameNation(boarder.nation(), move->nation()))
        return false;
    // One unit boards: it must be there, free to move and able to move.
    if (count == 0 || m_rules.freeCount(boarder) < count || !m_referee.unitCanMove(boarder))
        return false;
    if (!m_model.areAdjacent(shore, move->lastTerritory()))
        return false;
    // Only the transports in this move count, not those of the stack that stay behind. The product
    // is taken in 64 bits.
    const uint64_t capacity = uint64_t{m_referee.cargoCapacity(move->unitType(), 1)} * move->size();
    if (capacity == 0)
        return false;
    const uint64_t load = uint64_t{m_rules.cargoLoad(transport)} + joinedLoad(*move);
    const uint64_t boarding = m_referee.cargoSize(boarder.unitType(), 1);
    // One unit boards, yet there must be room for as many as were asked.
    if (capacity < load || capacity - load < boarding * count)
        return false;
    NonCombatMove* joined = joinedMoveOf(boarder, *move);
    if (joined) {
        joined->increaseSize(1);
    } else {
        joined = m_moves.addUnitMove(&boarder, shore, 1, false);
        joined->addStep(move->lastTerritory());
        joined->setTargetMove(move->unitMoveId(), move->steps());
        // Closed at once, because the rules count only ended moves: from now on the boarder is no
        // longer free and its room on this move is used.
        joined->close();
    }
    const uint32_t needed = carriersFor(move->unitType(), boarding + load);
    // Fewer transports could not hold what is now aboard, so the least size follows the load.
    if (needed != 0)
        move->setMinSize(needed);
    move->markChanged();
    return acceptMove(response);
}

// A stack may have other closed moves, even onto other transports; only the one that joined this
// very move may grow. The answer is null when there is none yet.
NonCombatMove* NonCombatMovementState::joinedMoveOf(const CombatUnit& stack, const NonCombatMove& move) const
{
    for (auto moves = m_moves.range(); moves.hasNext();) {
        NonCombatMove* other = moves.next();
        if (other->isClosed() && other->kind() == NonCombatMove::KIND_UNIT && other->unitId() == stack.unitId()
            && other->target() == NonCombatMoveTarget::MOVE && other->targetMoveId() == move.unitMoveId())
            return other;
    }
    return nullptr;
}

// Rounds up: room 6 at 5 per carrier gives (6 + 4) / 5 = 2 carriers. The answer is 0 when there is
// nothing to carry or the type carries nothing, and ladeUnitFrom then leaves the least size as it
// is.
uint32_t NonCombatMovementState::carriersFor(const UnitType& carrier, uint64_t room) const
{
    const uint64_t perUnit = m_referee.cargoCapacity(carrier, 1);
    if (room == 0 || perUnit == 0)
        return 0;
    return static_cast<uint32_t>(std::min<uint64_t>((room + perUnit - 1) / perUnit, UINT32_MAX));
}

// Puts land units aboard a transport of their own nation, the case that ladeToUnit refuses. The
// move must not have moved yet. It is marked as laded onto the transport, which makes
// ladedTransportCount hold transports back and load count the room.
bool NonCombatMovementState::moveToUnit(const UnitMoveId& id, const UnitId& transportId, GameMasterResponse& response)
{
    NonCombatMove* move = plannedMove(id, true);
    if (!move || move->hasMoved() || move->kind() != NonCombatMove::KIND_UNIT
        || !m_referee.isLandUnit(move->unitType()))
        return false;
    CombatUnit& transport = *m_model.combatUnit(transportId);
    Territory& there = *m_model.territoryOf(&transport);
    if (transport.isCommitted() || transport.unitType() != UnitType::TRANSPORT
        || !m_rules.mayCarry(transport.unitType(), move->unitType()) || !sameNation(transport.nation(), move->nation())
        || !m_model.areAdjacent(there, move->lastTerritory()))
        return false;
    const uint32_t free = m_rules.freeCapacity(transport);
    if (free < m_rules.moveCargoSize(*move))
        return false;
    if (const uint32_t perUnit = m_referee.cargoSize(move->unitType(), 1); perUnit != 0) {
        // Bounds how far the move may still grow: with 5 free room and units of size 2, 5 / 2 = 2
        // fit, so a greatest size of 4 becomes 2.
        const uint32_t fitting = free / perUnit;
        if (fitting < move->maxSize())
            move->setMaxSize(fitting);
        if (fitting < move->size())
            move->setSize(fitting);
    }
    move->addStep(&there);
    move->ladeOnto(&transport);
    // The step aboard, then the one step ashore.
    move->setMovesAllowed(2);
    return acceptMove(response);
}

// Only names the shore; the cargo goes ashore in commitStackMove, which then makes stacks there
// instead of loading the arrived transports. The shore must be land next to the move's last
// territory and not an enemy's, and the transports themselves do not step onto it.
bool NonCombatMovementState::unladeToTerritory(const UnitMoveId& id, const TerritoryId& territoryId,
                                               GameMasterResponse& response)
{
    NonCombatMove* move = plannedMove(id, false);
    if (!move || !move->hasMoved())
        return false;
    Territory& shore = *m_model.territory(territoryId);
    if (!m_model.areAdjacent(shore, move->lastTerritory()) || m_referee.isEnemy(shore.owner(), move->nation())
        || !m_referee.isLand(shore.territoryType()))
        return false;
    move->setUnladeTerritory(&shore);
    // Closed, but still the open move until it is ended or dropped.
    move->close();
    return acceptMove(response);
}
