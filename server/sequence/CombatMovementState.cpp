/*
 * Runs the combat movement phase: it gives the current nation's units their moves, then turns
 * player requests into edits of a book of planned moves. Each request reaches a react overload,
 * which hands a handler to changeBook when the book may change or to answer when it is only
 * queried. Accepted edits are shown to the players at once, while refused ones leave the response
 * untouched. Ending the action is handled apart, since it carries the book out and moves on to the
 * combat resolution. Neutral territories entered are counted along the way, and their number sets
 * the cost kept in the book.
 */
#include "server/sequence/CombatMovementState.h"

#include "foundation/ids/UnitType.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/ResolveCombatState.h"

#include <boost/statechart/transition.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

// The auditor is bound to m_moves, so m_moves must stay declared before m_auditor: members are
// built in the order of declaration.
CombatMovementState::CombatMovementState(my_context context)
    : PhaseState(context), m_auditor(m_moves, m_referee, m_model, *m_nation)
{
    // Needs the auditor, which supplies the allowances.
    grantMoves();
    m_bridge.startCombatMovement(m_moves, m_nation->treasury());
    announceTurn();
}

CombatMovementState::~CombatMovementState() = default;

void CombatMovementState::grantMoves()
{
    std::unique_ptr<CombatForce> stacks(m_model.combatUnits());
    while (stacks->hasNext()) {
        CombatUnit& stack = *stacks->next();
        // Only enemy stacks are skipped whole. A friendly nation's stack goes on, because the
        // current nation's units may be aboard it.
        if (m_referee.isEnemyOfCurrent(stack.nation()))
            continue;
        bool changed = false;
        const uint32_t allowance = m_auditor.movementAllowance(stack.unitType());
        if (m_referee.isCurrentNation(stack.nation()) && allowance != 0) {
            stack.setMovesLeft(allowance);
            changed = true;
        }
        // The cargo call must stand first: with changed on the left, the || would skip it for
        // every stack that had just got moves of its own.
        if (grantCargoMoves(stack) || changed)
            m_bridge.updateUnit(&stack);
    }
}

// Aircraft aboard get their own moves; land units aboard move one step, ashore.
bool CombatMovementState::grantCargoMoves(CombatUnit& carrier)
{
    bool changed = false;
    for (CargoRange cargo = carrier.cargo(); cargo.hasNext();) {
        CombatUnitCargo& aboard = *cargo.next();
        if (!m_referee.isCurrentNation(aboard.nation()))
            continue;
        const uint32_t moves =
            m_referee.isAirUnit(aboard.unitType()) ? m_auditor.movementAllowance(aboard.unitType()) : 1;
        // Aircraft without an allowance keep the moves they had and cause no update.
        if (moves == 0)
            continue;
        aboard.setMovesLeft(moves);
        changed = true;
    }
    return changed;
}

template <typename Event>
CombatMovementState::result CombatMovementState::changeBook(const Event& event,
                                                            bool (CombatMovementState::*handler)(const Event&))
{
    if (decide([&] { return (this->*handler)(event); })) {
        // The changes go out before the refresh that follows them.
        showMoves();
        event.response().setAccepted();
        m_bridge.refresh();
    }
    return discard_event();
}

template <typename Event>
CombatMovementState::result CombatMovementState::answer(const Event& event,
                                                        bool (CombatMovementState::*handler)(const Event&))
{
    if (decide([&] { return (this->*handler)(event); }))
        event.response().setAccepted();
    return discard_event();
}

CombatMovementState::result CombatMovementState::react(const AbortMoveEvent& event)
{
    return changeBook(event, &CombatMovementState::abortMove);
}

CombatMovementState::result CombatMovementState::react(const BeginMoveEvent& event)
{
    return changeBook(event, &CombatMovementState::beginMove);
}

CombatMovementState::result CombatMovementState::react(const ChangeMoveSizeEvent& event)
{
    return changeBook(event, &CombatMovementState::changeMoveSize);
}

// The checks all come before the first change to the board, so a refusal leaves the book and the
// board as they were.
CombatMovementState::result CombatMovementState::react(const EndActionEvent& event)
{
    if (!decide([this] { return mayEnd(); }))
        return discard_event();
    // Every record was found: a failure from here on is no refusal, it ends the game.
    carryOutBook();
    event.response().setAccepted();
    // The transition destroys this state, so the response is accepted before it and no member may
    // be used after it.
    return transit<ResolveCombatState>();
}

CombatMovementState::result CombatMovementState::react(const EndMoveEvent& event)
{
    return changeBook(event, &CombatMovementState::endMove);
}

CombatMovementState::result CombatMovementState::react(const GetMoveableStateEvent& event)
{
    return answer(event, &CombatMovementState::getMoveableState);
}

CombatMovementState::result CombatMovementState::react(const GetMoveableUnitsEvent& event)
{
    return answer(event, &CombatMovementState::getMoveableUnits);
}

CombatMovementState::result CombatMovementState::react(const GetPurchasedUnitsEvent& event)
{
    return answer(event, &CombatMovementState::getPurchasedUnits);
}

CombatMovementState::result CombatMovementState::react(const LadeUnitFromEvent& event)
{
    return changeBook(event, &CombatMovementState::ladeUnitFrom);
}

CombatMovementState::result CombatMovementState::react(const MoveToTerritoryEvent& event)
{
    return changeBook(event, &CombatMovementState::moveToTerritory);
}

CombatMovementState::result CombatMovementState::react(const MoveToUnitEvent& event)
{
    return changeBook(event, &CombatMovementState::moveToUnit);
}

CombatMovementState::result CombatMovementState::react(const UnladeToTerritoryEvent& event)
{
    return changeBook(event, &CombatMovementState::unladeToTerritory);
}

void CombatMovementState::showMoves()
{
    m_bridge.updateCombatMovement(m_moves);
    // Cleared only after sending, so that the next update carries just the later changes.
    m_moves.clearChanged();
}

CombatMove* CombatMovementState::currentMove(const UnitMoveId& id) const
{
    // An id that is not the current move's gives null, as does having no current move.
    return m_current && m_current->unitMoveId() == id ? m_current : nullptr;
}

CombatMove* CombatMovementState::openMove(const UnitMoveId& id) const
{
    CombatMove* move = currentMove(id);
    return move && !move->isClosed() ? move : nullptr;
}

bool CombatMovementState::isComplex(const UnitType& type)
{
    return type == UnitType::COMPLEX || type == UnitType::NEW_COMPLEX;
}

void CombatMovementState::enterNeutral(Territory& territory)
{
    // A first entry starts from zero. Repeated entries raise the count, so that taking back one
    // move keeps the territory owed for while another still enters it.
    ++m_neutralEntries[territory.territoryId().value()];
    priceNeutrality();
}

// What the move entered, its unlading included, is no longer owed for.
void CombatMovementState::leaveNeutral(const CombatMove& move)
{
    // Lowers the counts only; the cost in the book stays until priceNeutrality runs again.
    for (PathRange path = move.path(); path.hasNext();)
        leaveNeutral(*path.next());
    if (move.hasUnladeTerritory())
        leaveNeutral(*move.unladeTerritory());
}

void CombatMovementState::leaveNeutral(const Territory& territory)
{
    auto entry = m_neutralEntries.find(territory.territoryId().value());
    // Territories on the path that were never counted have no entry and are passed over.
    if (entry == m_neutralEntries.end())
        return;
    // An entry at zero must go, since the price follows the number of entries.
    if (--entry->second == 0)
        m_neutralEntries.erase(entry);
}

void CombatMovementState::priceNeutrality()
{
    // Each territory is paid for once: counts of 2 and 1 for two territories at a cost of 3 give
    // 6, not 9. The product is taken in 64 bits and capped, so 2 territories at 3,000,000,000 give
    // 4,294,967,295 instead of wrapping round.
    const uint64_t cost = uint64_t{m_referee.neutralityCost()} * m_neutralEntries.size();
    m_moves.setNeutralityCost(static_cast<uint32_t>(std::min<uint64_t>(cost, std::numeric_limits<uint32_t>::max())));
}
