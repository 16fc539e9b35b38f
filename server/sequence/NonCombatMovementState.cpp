/*
 * Runs the non-combat movement phase as a Boost.Statechart state, from its entry through the move
 * requests to the change to the placement. Entry refreshes the moves of units that did not fight;
 * after that, events reach react methods that hand the deciding work to decide as a lambda and
 * discard the event, so the state stays in place. The requests share m_moves, the book of planned
 * moves, and m_openMove, the one move being planned. Ending the action needs every move closed,
 * then checks the book, applies it and leaves the state.
 */
#include "server/sequence/NonCombatMovementState.h"

#include "foundation/ids/NonCombatMoveTarget.h"
#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/LadeToMoveRequest.h"
#include "server/requests/LadeToMoveResponse.h"
#include "server/requests/LadeToUnitRequest.h"
#include "server/requests/LadeToUnitResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/PlaceUnitsState.h"

#include <boost/statechart/transition.hpp>

#include <memory>

// m_rules is built on m_moves, so m_moves must stay declared before it in the class: members are
// constructed in declaration order, whatever this list says.
NonCombatMovementState::NonCombatMovementState(my_context context)
    : PhaseState(context), m_rules(m_moves, m_referee, m_model, *m_nation)
{
    std::unique_ptr<CombatForce> stacks(m_model.combatUnits());
    while (stacks->hasNext()) {
        CombatUnit* stack = stacks->next();
        // Allied stacks are kept, because they may carry cargo of the current nation that needs
        // its moves.
        if (m_referee.isEnemyOfCurrent(stack->nation()))
            continue;
        if (stack->isCommitted()) {
            // Stacks that fought keep what the combat movement left them.
            if (m_rules.mustLand(*stack))
                m_bridge.updateUnit(stack, true);
        } else if (prepareMoves(*stack)) {
            // A stack is redrawn only when prepareMoves changed something, so untouched stacks
            // send no update.
            m_bridge.updateUnit(stack, false);
        }
    }
    m_bridge.startNonCombatMovement();
    announceTurn();
}

bool NonCombatMovementState::prepareMoves(CombatUnit& stack)
{
    // Separates the stack's own moves from those of its cargo. An ally's stack keeps its moves,
    // yet the current nation's cargo aboard it is still prepared. The early return for a conquered
    // territory skips the cargo as well.
    const bool own = m_referee.isCurrentNation(stack.nation());
    const Territory& territory = *m_model.territoryOf(&stack);
    // Units that took a territory this turn stay in it.
    if (own && territory.owner()->nationId() == stack.nation()->nationId() && territory.isConquered())
        return false;
    bool changed = false;
    const uint32_t allowance = m_rules.movementAllowance(stack.unitType());
    // An allowance of 0 leaves the stack alone. Equal values are not counted as a change: 1 move
    // left against an allowance of 2 is set and reported, 2 against 2 is not.
    if (own && allowance != 0 && stack.movesLeft() != allowance) {
        stack.setMovesLeft(allowance);
        changed = true;
    }
    for (auto cargo = stack.cargo(); cargo.hasNext();) {
        CombatUnitCargo* entry = cargo.next();
        if (!m_referee.isCurrentNation(entry->nation()))
            continue;
        // Carried land units have the one move ashore.
        uint32_t moves = 1;
        // Carried aircraft get the full allowance of their type in place of the single move.
        if (m_referee.isAirUnit(entry->unitType()))
            moves = m_rules.movementAllowance(entry->unitType());
        if (moves != 0 && entry->movesLeft() != moves) {
            entry->setMovesLeft(moves);
            changed = true;
        }
    }
    return changed;
}

// Statechart calls exit before it destroys the state, so the members can still be used here.
void NonCombatMovementState::exit()
{
    m_bridge.stopNonCombatMovement();
}

// The lambda captures the event by reference, so it must run before this method returns. The other
// request handlers follow the same pattern.
NonCombatMovementState::result NonCombatMovementState::react(const AbortMoveEvent& event)
{
    decide([&] { return abortMove(event.request().getUnitMoveId(), event.response()); });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const BeginMoveEvent& event)
{
    decide([&] { return beginMove(event.request().getUnitId(), event.response()); });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const ChangeMoveSizeEvent& event)
{
    decide([&] {
        // The size in the request is passed on as a difference, which changeMoveSize adds to the
        // present size.
        return changeMoveSize(event.request().getUnitMoveId(), event.request().getSize(), event.response());
    });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const EndActionEvent& event)
{
    // An open or unclosed move keeps the phase running: the event is dropped and the response is
    // not accepted here.
    if (m_openMove || !m_moves.allClosed())
        return discard_event();
    m_moves.clearChanged();
    // The check comes before any change to the board. If it fails, the phase goes on with the book
    // still in place.
    if (!decide([this] { return checkBook(); }))
        return discard_event();
    applyBook();
    event.response().setAccepted();
    // The transition destroys this state, so applying the book and accepting the response come
    // first, and no member may be touched after it.
    return transit<PlaceUnitsState>();
}

NonCombatMovementState::result NonCombatMovementState::react(const EndMoveEvent& event)
{
    decide([&] { return endMove(event.request().getUnitMoveId(), event.response()); });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const GetMoveableStateEvent& event)
{
    decide([&] { return listMoveableState(event.request().getUnitId(), event.response()); });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const GetMoveableUnitsEvent& event)
{
    // The request has no id to pass on, as the listing covers the whole board.
    decide([&] { return listMoveableUnits(event.response()); });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const GetPurchasedUnitsEvent& event)
{
    listPurchasedUnits(event.response());
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const LadeToMoveEvent& event)
{
    decide([&] {
        return ladeToMove(event.request().getUnitMoveId(), event.request().getTargetMoveId(), event.response());
    });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const LadeToUnitEvent& event)
{
    decide([&] { return ladeToUnit(event.request().getUnitMoveId(), event.request().getUnitId(), event.response()); });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const LadeUnitFromEvent& event)
{
    decide([&] {
        const LadeUnitFromRequest& request = event.request();
        // Here the count is the number of units to take, unlike the signed difference used for a
        // change of size.
        return ladeUnitFrom(request.getUnitMoveId(), request.getUnitId(), request.getCount(), event.response());
    });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const MoveToTerritoryEvent& event)
{
    decide([&] {
        return moveToTerritory(event.request().getUnitMoveId(), event.request().getTerritoryId(), event.response());
    });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const MoveToUnitEvent& event)
{
    decide([&] { return moveToUnit(event.request().getUnitMoveId(), event.request().getUnitId(), event.response()); });
    return discard_event();
}

NonCombatMovementState::result NonCombatMovementState::react(const UnladeToTerritoryEvent& event)
{
    decide([&] {
        return unladeToTerritory(event.request().getUnitMoveId(), event.request().getTerritoryId(),
                                 event.response());
    });
    return discard_event();
}

NonCombatMove* NonCombatMovementState::openMove(const UnitMoveId& id) const
{
    // Ended moves are not found here even though they stay in the book. An unknown id and an ended
    // one both give null, which callers treat as a refusal.
    return m_openMove && m_openMove->unitMoveId() == id ? m_openMove : nullptr;
}

NonCombatMove* NonCombatMovementState::plannedMove(const UnitMoveId& id, bool boundForTerritory) const
{
    NonCombatMove* move = openMove(id);
    if (!move || move->isClosed())
        return nullptr;
    // Callers that pass false accept a move with any target, as changeMoveSize does for moves that
    // have boarded something.
    if (boundForTerritory && move->target() != NonCombatMoveTarget::TERRITORY)
        return nullptr;
    return move;
}

bool NonCombatMovementState::acceptMove(GameMasterResponse& response, CombatUnit* after)
{
    // The views read the change marks in the book, so they are sent before the marks are cleared.
    // In the other order the update would miss this request's changes.
    m_bridge.updateNonCombatMovement(m_moves);
    m_moves.clearChanged();
    if (after)
        showStack(*after);
    response.setAccepted();
    m_bridge.refresh();
    return true;
}

void NonCombatMovementState::showStack(CombatUnit& stack)
{
    // The flag is worked out afresh from the book at each call, so a stack must be shown again
    // after a move of it ends or is dropped.
    m_bridge.updateUnit(&stack, m_rules.mustLand(stack));
}
