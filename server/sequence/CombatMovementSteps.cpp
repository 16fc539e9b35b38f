// The combat movement's moves over the map: begun, sized, stepped, ended and aborted.

#include "server/sequence/CombatMovementState.h"

#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/UnitType.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/Saturating.h"
#include "server/model/Territory.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/rules/Referee.h"

#include <cstdint>
#include <vector>

namespace {

// Stops at the first move that passes, so a test must not rely on seeing every move. With no moves
// at all the answer is false.
template <typename Test>
bool anyMove(const CombatMoves& moves, Test test)
{
    for (CombatMoveRange range = moves.range(); range.hasNext();)
        if (test(*range.next()))
            return true;
    return false;
}

bool isStackMove(const CombatMove& move)
{
    return move.kind() == CombatMove::KIND_UNIT;
}

// The kind of target is tested first, so a move aimed at a unit or at another move is bound for no
// territory, whatever its path.
bool isBoundFor(const CombatMove& move, const Territory& territory)
{
    return move.target() == CombatMoveTarget::TERRITORY && move.targetTerritoryId() == territory.territoryId();
}

} // namespace

// Open moves count too, unlike in the three queries below. beginStackMove therefore asks before it
// adds its own move, which would otherwise be found here.
bool CombatMovementState::holdsRocketMove() const
{
    return anyMove(m_moves,
                   [](const CombatMove& move) { return isStackMove(move) && move.unitType() == UnitType::AA_GUN; });
}

// unladeToTerritory closes a transport's move at once, so its landing counts here even before
// endMove. Units going ashore from a transport and cargo moves count through their own target
// instead.
bool CombatMovementState::holdsLandingAt(const Territory& territory) const
{
    return anyMove(m_moves, [&](const CombatMove& move) {
        if (!move.isClosed())
            return false;
        const bool unladesThere = move.hasUnladeTerritory()
            && move.unladeTerritory()->territoryId() == territory.territoryId();
        return unladesThere || ((move.isLaded() || !isStackMove(move)) && isBoundFor(move, territory));
    });
}

bool CombatMovementState::holdsBombardmentOf(const Territory& territory) const
{
    return anyMove(m_moves, [&](const CombatMove& move) {
        return move.isClosed() && isStackMove(move) && move.unitType() == UnitType::BATTLESHIP
            && isBoundFor(move, territory);
    });
}

// Serves mayAbortClosed, which keeps a cargo move in place once its carrier has a closed move.
bool CombatMovementState::holdsStackMoveOf(const UnitId& unit) const
{
    return anyMove(m_moves,
                   [&](const CombatMove& move) { return move.isClosed() && isStackMove(move) && move.unitId() == unit; });
}

// One move is current at a time, so a new one is refused until endMove or abortMove has cleared
// m_current. A refused begin leaves no move behind, because both helpers add theirs only after the
// last check.
bool CombatMovementState::beginMove(const BeginMoveEvent& event)
{
    if (m_current)
        return false;
    const UnitId& id = event.request().getUnitId();
    CombatMove* move = m_model.isCargo(id) ? beginCargoMove(id) : beginStackMove(id);
    if (!move)
        return false;
    m_current = move;
    event.response().setUnitMoveId(move->unitMoveId());
    return true;
}

CombatMove* CombatMovementState::beginCargoMove(const UnitId& cargoId)
{
    // The cargo must be the current nation's, while its carrier may belong to an ally, since only
    // an enemy's carrier is refused.
    CombatUnitCargo& cargo = *m_model.findCargo(cargoId);
    CombatUnit& carrier = *m_model.findCarrier(cargoId);
    Territory* territory = m_model.territoryOf(&carrier);
    if (!m_referee.isCurrentNation(cargo.nation()) || m_referee.isEnemyOfCurrent(carrier.nation())
        || !m_referee.cargoCanMove(cargo) || !m_referee.canAttack(cargo.unitType()))
        return nullptr;
    const uint32_t movable = m_auditor.movableCargoCount(cargo);
    if (movable == 0)
        return nullptr;
    CombatMove* move = m_moves.addCargoMove(&cargo, &carrier, territory, movable);
    // The start serves as the first target, because moveToTerritory accepts only moves whose
    // target is a territory.
    move->setTargetTerritory(territory);
    return move;
}

CombatMove* CombatMovementState::beginStackMove(const UnitId& unitId)
{
    // Tested before the lookup, whose result is dereferenced without a further check.
    if (!m_model.isCombatUnit(unitId))
        return nullptr;
    CombatUnit& stack = *m_model.combatUnit(unitId);
    Territory* territory = m_model.territoryOf(&stack);
    if (!m_referee.unitCanMove(stack) || !m_referee.isCurrentNation(stack.nation())
        || !m_referee.mayEnter(*territory, stack.unitType()) || !m_referee.canAttack(stack.unitType()))
        return nullptr;
    const uint32_t movable = m_auditor.movableCount(stack);
    if (movable == 0)
        return nullptr;
    // Rockets are fired by one gun of one stack a turn.
    const bool rockets = m_referee.canFireRockets(stack.unitType());
    if (rockets && holdsRocketMove())
        return nullptr;
    // With three movable guns that fire rockets the move gets a size of 1; with three movable
    // units of another kind it gets 3.
    CombatMove* move = m_moves.addUnitMove(&stack, territory, rockets ? 1 : movable);
    move->setTargetTerritory(territory);
    ladeCargoAboard(*move, stack);
    return move;
}

// Only cargo that has not left by a move of its own travels along: with 2 aboard and 1 moved off,
// 1 is entered, and cargo that has left entirely gets no entry. Taking back a cargo move
// afterwards would falsify these counts, so mayAbortClosed forbids it while the carrier's closed
// move stands.
void CombatMovementState::ladeCargoAboard(CombatMove& move, CombatUnit& stack)
{
    for (CargoRange cargo = stack.cargo(); cargo.hasNext();) {
        CombatUnitCargo& aboard = *cargo.next();
        const uint32_t count = subtractSaturating(aboard.count(), m_auditor.movedCargoCount(stack, aboard));
        if (count != 0)
            move.addLadedCargo(aboard.unitId(), aboard.unitType(), aboard.nation(), count);
    }
}

// The request carries a signed difference, not a new size. With size 3, minimum 1 and maximum 4, a
// change of -2 gives 1 and is taken, while -3 gives 0 and is refused. The bounds themselves are
// tightened by ladeUnitFrom and ladeOntoTransport.
bool CombatMovementState::changeMoveSize(const ChangeMoveSizeEvent& event)
{
    CombatMove* move = currentMove(event.request().getUnitMoveId());
    const int32_t change = event.request().getSize();
    if (!move || change == 0)
        return false;
    // In 64 bits no change of a 32-bit size can wrap; what leaves the bounds is refused.
    const int64_t size = int64_t{move->size()} + change;
    if (size < 0 || size < int64_t{move->minSize()} || size > int64_t{move->maxSize()})
        return false;
    move->setSize(static_cast<uint32_t>(size));
    return true;
}

bool CombatMovementState::moveToTerritory(const MoveToTerritoryEvent& event)
{
    CombatMove* move = openMove(event.request().getUnitMoveId());
    // A move aimed at a unit has made its last step: after aimRocket or aimRaid its target is no
    // longer a territory.
    if (!move || move->target() != CombatMoveTarget::TERRITORY)
        return false;
    Territory& next = *m_model.territory(event.request().getTerritoryId());
    // Both tests come before enterNeutral, so a refused step leaves the neutral territory and the
    // move as they were.
    if (!m_model.areAdjacent(*move->lastTerritory(), next) || !mayStepTo(*move, next))
        return false;
    if (m_referee.isLand(next.territoryType()) && m_referee.isNeutral(next))
        enterNeutral(next);
    // The target follows the path step by step, so that isBoundFor compares with the place the
    // move has reached.
    move->setTargetTerritory(&next);
    move->addStep(&next);
    return true;
}

// Three rules apply. Laded units follow mayStepLaded alone, a battleship's step onto land is a
// bombardment, and everything else needs a step left and permission to enter. The last two must
// also pass mayLeave.
bool CombatMovementState::mayStepTo(const CombatMove& move, Territory& next) const
{
    if (move.isLaded())
        return mayStepLaded(move, next);
    const bool bombardment =
        m_referee.isLand(next.territoryType()) && isStackMove(move) && move.unitType() == UnitType::BATTLESHIP;
    // A bombardment is not held to movesAllowed or mayEnter, so having used up its steps does not
    // stop a battleship from firing on the shore.
    if (bombardment) {
        if (!mayBombard(move, next))
            return false;
    } else if (move.steps() >= move.movesAllowed() || !m_referee.mayEnter(next, move.unitType())) {
        return false;
    }
    return mayLeave(move, next);
}

// Units aboard a transport go ashore on the step after boarding, onto land of no ally.
bool CombatMovementState::mayStepLaded(const CombatMove& move, Territory& next) const
{
    // moveToUnit counted the boarding as step one. The step ashore makes it two, so a laded unit
    // cannot go on from the beach.
    return move.steps() == 1 && m_referee.isLand(next.territoryType()) && !m_referee.isAllyOfCurrent(next.owner());
}

// Battleships fire on a land battle from the sea zone beside it, in support of a landing.
bool CombatMovementState::mayBombard(const CombatMove& move, Territory& next) const
{
    // holdsLandingAt sees closed moves only, so the landing has to be made before the battleship
    // takes this step.
    return !m_referee.isHostileToCurrent(*move.lastTerritory()) && m_referee.isHostileToCurrent(next)
        && holdsLandingAt(next);
}

bool CombatMovementState::mayLeave(const CombatMove& move, Territory& next) const
{
    Territory& last = *move.lastTerritory();
    const UnitType& type = move.unitType();
    // Land and sea units stop at the first battle; aircraft fly on.
    if (!m_referee.isAirUnit(type) && m_referee.isHostileToCurrent(last))
        return false;
    if (m_referee.isLandUnit(type) && move.steps() > 1 && m_referee.isNeutral(last))
        return false;
    // Units that can fire rockets strike enemy territory through moveToUnit and do not step into
    // it.
    if (m_referee.canFireRockets(type) && m_referee.isEnemyOfCurrent(next.owner()))
        return false;
    return !(m_referee.isSeaUnit(type) && m_referee.isPassageBlockedForCurrent(last, next));
}

// A refusal leaves the move current, so it can still be continued or aborted. A move that
// unladeToTerritory has closed is ended here too, as it is still the current one.
bool CombatMovementState::endMove(const EndMoveEvent& event)
{
    CombatMove* move = currentMove(event.request().getUnitMoveId());
    if (!move || !move->hasMoved() || !mayEndAt(*move))
        return false;
    // Worked out before setMovesAllowed overwrites the figure it starts from. A bomber with 6
    // moves allowed and 4 steps made has 2 left.
    const uint32_t remaining = movesRemaining(*move);
    if (move->unitType() == UnitType::BOMBER && !mayBomberEnd(*move, remaining))
        return false;
    move->setMovesAllowed(remaining);
    move->close();
    m_current = nullptr;
    return true;
}

bool CombatMovementState::mayEndAt(const CombatMove& move) const
{
    const UnitType& type = move.unitType();
    Territory& last = *move.lastTerritory();
    // Land units that boarded a transport go ashore before the move ends: a land stack left on
    // a sea zone could never move again.
    if (m_referee.isLandUnit(type) && !m_referee.isLand(last.territoryType()))
        return false;
    // Armour is tested ahead of the general land rule: a path through enemy territory is enough
    // for it, even if the path ends on an ally's land.
    if (m_referee.isArmour(type))
        return m_auditor.pathEntersEnemyTerritory(move);
    if (m_referee.isLandUnit(type))
        return !m_referee.isAllyOfCurrent(last.owner());
    // A ship that has unloaded may end in quiet waters. For a battleship that bombarded, the last
    // territory is the shore it fired on, which mayBombard has required to be hostile.
    if (m_referee.isSeaUnit(type))
        return move.hasUnladeTerritory() || m_referee.isHostileToCurrent(last);
    if (m_referee.isAirUnit(type))
        return move.target() == CombatMoveTarget::UNIT || m_referee.isHostileToCurrent(last);
    return false;
}

// Aircraft keep what is left for the flight to a landing place; all other units are set to 0.
uint32_t CombatMovementState::movesRemaining(const CombatMove& move) const
{
    return m_referee.isAirUnit(move.unitType()) ? subtractSaturating(move.movesAllowed(), move.steps()) : 0;
}

// A bomber must reach land of its team afterwards, and raids only industrial complexes.
bool CombatMovementState::mayBomberEnd(const CombatMove& move, uint32_t remaining) const
{
    // A raid's own step is already subtracted here, because moveToUnit added it to the path.
    if (!m_referee.hasLandingWithin(*move.lastTerritory(), remaining))
        return false;
    return move.target() != CombatMoveTarget::UNIT || isComplex(m_model.combatUnit(move.targetUnitId())->unitType());
}

// While a move is current, only that one can be aborted. It needs no check by mayAbortClosed: no
// other move can have been begun since, and units that boarded it are taken back with it.
bool CombatMovementState::abortMove(const AbortMoveEvent& event)
{
    CombatMove* move = m_moves.find(event.request().getUnitMoveId());
    if (m_current ? m_current != move : !mayAbortClosed(*move))
        return false;
    takeBack(*move);
    // takeBack has removed the move that m_current may point to, so the pointer must not be kept.
    m_current = nullptr;
    return true;
}

// A closed move goes only when no other closed move relies on it.
bool CombatMovementState::mayAbortClosed(const CombatMove& move) const
{
    // Boarded units leave only with their transport's move.
    if (move.target() == CombatMoveTarget::MOVE)
        return false;
    // The carrier's move counted the cargo that this move takes off it.
    if (!isStackMove(move) && holdsStackMoveOf(move.carrierId()))
        return false;
    // A bombardment needs its landing.
    const bool landing = isStackMove(move) && move.unitType() == UnitType::TRANSPORT
        && move.target() == CombatMoveTarget::TERRITORY && move.hasUnladeTerritory();
    // The battleship's move has to be aborted first; after that the transport's can go.
    return !(landing && holdsBombardmentOf(*move.unladeTerritory()));
}

void CombatMovementState::takeBack(const CombatMove& move)
{
    // Ids are gathered first and removed afterwards, so that the range is not walked while moves
    // are taken out from under it.
    std::vector<UnitMoveId> boarded;
    for (CombatMoveRange range = m_moves.range(); range.hasNext();) {
        const CombatMove& other = *range.next();
        if (other.target() == CombatMoveTarget::MOVE && other.targetMoveId() == move.unitMoveId()) {
            leaveNeutral(other);
            boarded.push_back(other.unitMoveId());
        }
    }
    for (const UnitMoveId& id : boarded)
        m_moves.remove(id);
    // The move is read before its removal, since the reference cannot be relied on afterwards.
    leaveNeutral(move);
    m_moves.remove(move.unitMoveId());
    priceNeutrality();
}
