// The combat movement's moves aimed at a unit, the loading and unloading of transports, and the
// questions of what may move and what was bought.

#include "server/sequence/CombatMovementState.h"

#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/UnitType.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <memory>

namespace {

bool isStackMove(const CombatMove& move)
{
    return move.kind() == CombatMove::KIND_UNIT;
}

// Compares ids rather than addresses, so two objects that stand for the same nation match. Both
// pointers are dereferenced and must not be null.
bool sameNation(const Nation* first, const Nation* second)
{
    return first->nationId() == second->nationId();
}

// The closed stack moves of units that boarded the move.
template <typename Visit>
void forEachBoarded(const CombatMoves& moves, const CombatMove& carrying, Visit visit)
{
    // The visitor gets the move itself and may change it, but must not add or remove moves while
    // the range is being walked. Open moves are passed over, so a boarding move is found only once
    // boardOne has closed it.
    for (CombatMoveRange range = moves.range(); range.hasNext();) {
        CombatMove& move = *range.next();
        if (move.isClosed() && isStackMove(move) && move.target() == CombatMoveTarget::MOVE
            && move.targetMoveId() == carrying.unitMoveId())
            visit(move);
    }
}

} // namespace

bool CombatMovementState::moveToUnit(const MoveToUnitEvent& event)
{
    CombatMove* move = openMove(event.request().getUnitMoveId());
    // A move can be aimed at a unit only once: aimRocket and aimRaid turn its target into a unit,
    // and this test then refuses a second aim. Cargo moves are refused as well.
    if (!move || !isStackMove(*move) || move->target() != CombatMoveTarget::TERRITORY)
        return false;
    CombatUnit& target = *m_model.combatUnit(event.request().getUnitId());
    Territory& site = *m_model.territoryOf(&target);
    // Stays false for units that fit none of the branches below, so a ship's move is refused.
    bool aimed = false;
    // Rockets come first because they are judged by range and not by adjacency. The order also
    // keeps a gun that can fire rockets out of the boarding branch.
    if (m_referee.canFireRockets(move->unitType()))
        aimed = aimRocket(*move, target, site);
    else if (!m_model.areAdjacent(*move->lastTerritory(), site))
        return false;
    else if (m_referee.isLandUnit(move->unitType()))
        aimed = ladeOntoTransport(*move, target, site);
    else if (m_referee.isAirUnit(move->unitType()))
        aimed = aimRaid(*move, target, site);
    if (!aimed)
        return false;
    // Added only after the aim has succeeded. ladeOntoTransport wants no step made and aimRaid
    // wants one left, so counting this step earlier would turn valid aims away.
    move->addStep(&site);
    return true;
}

// Range is measured from where the gun stands. On refusal the move keeps its territory as target,
// so it can be aimed again at something else.
bool CombatMovementState::aimRocket(CombatMove& move, CombatUnit& target, Territory& site)
{
    if (m_referee.isAllyOfCurrent(site.owner()) || !isComplex(target.unitType())
        || !m_referee.isWithinRocketRange(*move.lastTerritory(), site))
        return false;
    move.setTargetUnit(&target);
    return true;
}

// Land units board a transport of their nation beside them, as many as its staying ships hold.
bool CombatMovementState::ladeOntoTransport(CombatMove& move, CombatUnit& transport, Territory& site)
{
    // Boarding has to be the first step, so land units cannot march to the coast and embark in the
    // same move.
    if (move.steps() != 0 || !m_referee.isTransport(transport.unitType())
        || !m_auditor.canCarry(transport.unitType(), move.unitType()) || !sameNation(transport.nation(), move.nation()))
        return false;
    const uint64_t capacity = m_auditor.stayingCapacity(transport);
    const uint64_t used = uint64_t{m_auditor.usedCargoSpace(transport)} + m_auditor.boardedLoad(move);
    const uint64_t unit = m_referee.cargoSize(move.unitType(), 1);
    // Passing this test means that capacity is at least used, so the subtraction below cannot
    // wrap.
    if (capacity < used + unit * move.size())
        return false;
    // With capacity 10, 4 used, 2 per unit and a maximum size of 5, the largest size is min(5, 6 /
    // 2) = 3.
    const uint32_t largest = static_cast<uint32_t>(std::min<uint64_t>(move.maxSize(), (capacity - used) / unit));
    if (move.size() > largest)
        move.setSize(largest);
    // The lowered maximum keeps changeMoveSize from growing the move later beyond the room aboard.
    move.setMaxSize(largest);
    move.ladeOnto(&transport);
    // The step onto the transport and the step ashore.
    move.setMovesAllowed(2);
    // The target has to be a territory again for moveToTerritory to accept the step ashore.
    move.setTargetTerritory(&site);
    return true;
}

// Bombers raid an industrial complex on their next step, while they have a step left.
bool CombatMovementState::aimRaid(CombatMove& move, CombatUnit& target, Territory& site)
{
    // The raid uses up a step, which moveToUnit adds afterwards, so one must be left. Other
    // aircraft reach this method too and are turned away by their type.
    if (!m_referee.mayEnter(site, move.unitType()) || move.unitType() != UnitType::BOMBER
        || !isComplex(target.unitType()) || move.steps() >= move.movesAllowed())
        return false;
    // From here on moveToTerritory refuses the move, so the raid is its last step.
    move.setTargetUnit(&target);
    return true;
}

// Here the open move is the carrier's and the request names the stack that boards it. In
// moveToUnit it is the other way round: the land unit's move is open and the request names the
// transport.
bool CombatMovementState::ladeUnitFrom(const LadeUnitFromEvent& event)
{
    CombatMove* move = openMove(event.request().getUnitMoveId());
    if (!move || !isStackMove(*move))
        return false;
    CombatUnit& stack = *m_model.combatUnit(event.request().getUnitId());
    const uint32_t count = event.request().getCount();
    // A count of 0 would let a unit board unchecked.
    if (count == 0 || !m_auditor.canCarry(move->unitType(), stack.unitType())
        || !sameNation(stack.nation(), move->nation()) || m_auditor.movableCount(stack) < count
        || !m_model.areAdjacent(*m_model.territoryOf(&stack), *move->lastTerritory())
        || !hasRoomFor(*move, stack, count))
        return false;
    // The load is read before boardOne runs, because the boarding itself changes what is boarded
    // and the new unit would be counted twice. The minimum size made from the load stops
    // changeMoveSize from shrinking the move below it.
    CombatUnit& transports = *m_model.combatUnit(move->unitId());
    const uint64_t load = uint64_t{m_auditor.usedCargoSpace(transports)} + m_auditor.boardedLoad(*move)
        + uint64_t{m_referee.cargoSize(stack.unitType(), 1)} * count;
    boardOne(*move, stack);
    // The transports needed for the load cannot be left behind.
    if (load != 0)
        move->setMinSize(static_cast<uint32_t>((load + 1) / m_referee.cargoCapacity(move->unitType(), 1)));
    move->markChanged();
    return true;
}

bool CombatMovementState::hasRoomFor(const CombatMove& move, const CombatUnit& stack, uint32_t count) const
{
    // Only the ships in the move count: at a capacity of 2 each, a move of 3 ships offers 6,
    // however many ships the stack holds.
    const uint64_t capacity = uint64_t{m_referee.cargoCapacity(move.unitType(), 1)} * move.size();
    if (capacity == 0)
        return false;
    CombatUnit& transports = *m_model.combatUnit(move.unitId());
    const uint64_t used = uint64_t{m_auditor.usedCargoSpace(transports)} + m_auditor.boardedLoad(move);
    const uint64_t needed = uint64_t{m_referee.cargoSize(stack.unitType(), 1)} * count;
    // The first comparison protects the unsigned subtraction. With capacity 6 and 4 used, a need
    // of 2 just fits; with 7 used the difference would wrap to a huge number and let anything
    // aboard.
    return capacity >= used && capacity - used >= needed;
}

// One unit boards per action: its boarding move grows, or a closed one is made.
void CombatMovementState::boardOne(CombatMove& move, CombatUnit& stack)
{
    // A further unit of the same stack enlarges the boarding move already there, so a stack does
    // not collect a new move for each unit.
    if (CombatMove* boarded = boardingMove(stack, move)) {
        boarded->increaseSize(1);
        return;
    }
    // This move does not become m_current: the carrier's move stays the open one, and the boarding
    // is complete as soon as it is made.
    CombatMove* boarding = m_moves.addUnitMove(&stack, m_model.territoryOf(&stack), 1);
    boarding->addStep(move.lastTerritory());
    // The link lets forEachBoarded find the unit, lets takeBack remove it with the carrier's move
    // and makes mayAbortClosed refuse to abort it alone. It also passes on how many steps the
    // carrier had made when the unit came aboard.
    boarding->setTargetMove(move.unitMoveId(), move.steps());
    boarding->close();
}

// Null tells boardOne that no unit of the stack has boarded this carrier's move yet.
CombatMove* CombatMovementState::boardingMove(const CombatUnit& stack, const CombatMove& carrying) const
{
    CombatMove* found = nullptr;
    forEachBoarded(m_moves, carrying, [&](CombatMove& move) {
        if (!found && move.unitId() == stack.unitId())
            found = &move;
    });
    return found;
}

bool CombatMovementState::unladeToTerritory(const UnladeToTerritoryEvent& event)
{
    CombatMove* move = openMove(event.request().getUnitMoveId());
    if (!move || !move->hasMoved())
        return false;
    Territory& shore = *m_model.territory(event.request().getTerritoryId());
    // All tests come before the first change, so a refused unloading leaves the cargo, the shore
    // and the move untouched.
    if (!m_model.areAdjacent(*move->lastTerritory(), shore) || m_referee.isAlly(shore.owner(), move->nation())
        || !m_referee.isLand(shore.territoryType()) || !hasCargoToUnlade(*move))
        return false;
    unladeCargo(*move);
    if (m_referee.isNeutral(shore))
        enterNeutral(shore);
    // endMove lets a ship with an unlade territory end in quiet waters, and holdsLandingAt reads
    // the same territory to permit a bombardment.
    move->setUnladeTerritory(&shore);
    // Closed, yet current until it is ended or aborted.
    move->close();
    return true;
}

// Cargo of other nations stays aboard.
bool CombatMovementState::hasCargoToUnlade(const CombatMove& move) const
{
    // Cargo comes from two places: the entries made when the move began and the boarding moves
    // added on the way. unladeCargo walks the same two with the same nation test, so the two
    // methods have to change together.
    bool found = false;
    for (CombatMoveCargoRange laded = move.ladedCargo(); laded.hasNext();)
        if (sameNation(laded.next()->nation(), move.nation()))
            found = true;
    forEachBoarded(m_moves, move, [&](CombatMove& boarded) {
        found = found || sameNation(boarded.nation(), move.nation());
    });
    return found;
}

void CombatMovementState::unladeCargo(CombatMove& move)
{
    for (CombatMoveCargoRange laded = move.ladedCargo(); laded.hasNext();) {
        CombatMoveCargo& entry = *laded.next();
        if (sameNation(entry.nation(), move.nation()))
            entry.markUnladed();
    }
    // Units that boarded on the way get no laded entry from boardOne, so they are handed over by
    // type, nation and the size of their boarding move.
    forEachBoarded(m_moves, move, [&](CombatMove& boarded) {
        if (sameNation(boarded.nation(), move.nation()))
            move.unladeCargo(boarded.unitType(), boarded.nation(), boarded.size());
    });
}

bool CombatMovementState::getMoveableState(const GetMoveableStateEvent& event)
{
    if (m_current)
        return false;
    CombatUnit& stack = *m_model.combatUnit(event.request().getUnitId());
    GetMoveableStateResponse& response = event.response();
    // This answer does not decide about the cargo: an ally's stack is not moveable, yet units of
    // the current nation aboard it are still listed below.
    response.setMoveable(m_referee.isCurrentNation(stack.nation()) && m_referee.unitCanMove(stack)
                         && m_auditor.movableCount(stack) != 0);
    for (CargoRange cargo = stack.cargo(); cargo.hasNext();) {
        CombatUnitCargo& aboard = *cargo.next();
        if (!m_referee.isCurrentNation(aboard.nation()) || !m_referee.cargoCanMove(aboard))
            continue;
        const uint32_t movable = m_auditor.movableCargoCount(aboard);
        if (movable != 0)
            response.addCargoUnit(aboard.unitId(), aboard.unitType(), aboard.nation()->nationId(), movable);
    }
    response.setTransport(stack.unitType() == UnitType::TRANSPORT);
    return true;
}

// The nation's stacks and its allies', with what each may still move.
bool CombatMovementState::getMoveableUnits(const GetMoveableUnitsEvent& event)
{
    if (m_current)
        return false;
    GetMoveableUnitsResponse& response = event.response();
    // The force is owned here and freed on return.
    std::unique_ptr<CombatForce> stacks(m_model.combatUnits());
    while (stacks->hasNext()) {
        CombatUnit& stack = *stacks->next();
        // Skipping an enemy stack skips the cargo aboard it as well.
        if (m_referee.isEnemyOfCurrent(stack.nation()))
            continue;
        const TerritoryId& where = m_model.territoryOf(&stack)->territoryId();
        const uint32_t movable = m_auditor.movableCount(stack);
        if (stack.movesLeft() != 0 && movable != 0)
            response.addUnit(stack.unitId(), stack.unitType(), movable, stack.movesLeft(), where);
        // Cargo is judged by its own moves left, so units can be listed from a ship that cannot
        // move any more itself.
        for (CargoRange cargo = stack.cargo(); cargo.hasNext();) {
            CombatUnitCargo& aboard = *cargo.next();
            const uint32_t movableAboard = m_auditor.movableCargoCount(aboard);
            if (aboard.movesLeft() != 0 && movableAboard != 0)
                response.addCargoUnit(aboard.unitId(), aboard.unitType(), movableAboard, aboard.movesLeft(), where);
        }
    }
    return true;
}

// Unlike the two queries above, this one also answers while a move is current.
bool CombatMovementState::getPurchasedUnits(const GetPurchasedUnitsEvent& event)
{
    GetPurchasedUnitsResponse& response = event.response();
    response.setNation(m_nation->nationId());
    for (ReservedUnitRange units = m_model.reservedUnits(); units.hasNext();) {
        const ReservedUnit* unit = units.next();
        response.addUnit(unit->unitType(), unit->count());
    }
    return true;
}
