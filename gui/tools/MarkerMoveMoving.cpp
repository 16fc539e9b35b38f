/*
 * Turns clicks into requests for the current move and remembers each accepted target in the
 * context. A click on a remembered target ends the move, which is how a double choice finishes it.
 * Markers, territories and other moves are remembered separately, and a refused request changes
 * none of them. The context outlasts this state, so an excursion into unloading and back keeps the
 * targets.
 */
#include "gui/tools/MarkerMoveMoving.h"

#include "client/requests/MoveRequests.h"
#include "foundation/ids/UnitType.h"
#include "gui/map/ChangeMoveSizeMessage.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveChosenMessage.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MobilizedMarkerChosenMessage.h"
#include "gui/render/CursorSet.h"
#include "gui/toolkit/Location.h"
#include "gui/tools/MarkerMoveContext.h"
#include "gui/tools/MarkerMoveController.h"
#include "gui/tools/MarkerMoveUnloading.h"

MarkerMoveMoving::MarkerMoveMoving(MarkerMoveController& controller)
    : MarkerMoveControllerState(controller)
{
    setCursor(CursorSet::MoveTo);
}

MarkerMoveMoving::~MarkerMoveMoving()
{
    // Runs after the next state's constructor, so a handle set up there would be cleared again.
    m_map->clearMoveHandle();
}

void MarkerMoveMoving::mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message)
{
    const MobilizedMarker& marker = *message.getMarker();
    // The id and type are copied first, since a request may drop the marker.
    const UnitId unit = marker.getUnitId();
    const UnitType type = marker.getUnitType();
    // An empty chosenMarker equals no unit. For example, a first click on carrier 7 lades the move
    // and stores 7; a second click on 7 matches and ends it.
    if (context().chosenMarker == unit)
        endCurrentMove();
    else
        sendToMarker(unit, type);
}

// The unit type decides the request: carriers are laded, complexes are moved to, and land units
// are picked up. A type not listed here is ignored.
void MarkerMoveMoving::sendToMarker(const UnitId& unit, const UnitType& type)
{
    MarkerMoveContext& moving = context();
    const UnitMoveId move = moving.currentMove;
    if (type == UnitType::CARRIER) {
        if (accepted(std::make_unique<client::LadeToUnitRequest>(move, unit)))
            moving.chosenMarker = unit;
    } else if (type == UnitType::TRANSPORT) {
        // A transport is tried as a carrier first; only when lading is refused does the click
        // become a move to it.
        if (accepted(std::make_unique<client::LadeToUnitRequest>(move, unit)))
            moving.chosenMarker = unit;
        else
            send(std::make_unique<client::MoveToUnitRequest>(move, unit));
    } else if (type == UnitType::COMPLEX || type == UnitType::NEW_COMPLEX) {
        if (accepted(std::make_unique<client::MoveToUnitRequest>(move, unit)))
            moving.chosenMarker = unit;
    } else if (type == UnitType::INFANTRY || type == UnitType::ARMOR || type == UnitType::AA_GUN) {
        // Picks up one unit for each click and does not remember the stack, so three clicks on
        // another infantry stack ask for three units instead of ending the move at the second.
        send(std::make_unique<client::LadeUnitFromRequest>(move, unit, 1u));
    }
}

void MarkerMoveMoving::gameSpaceChosen(const GameSpaceChosenMessage& message)
{
    const TerritoryId territory = message.getGameSpace()->getTerritoryId();
    // Copied before the request, as the map needs the clicked place only after the answer.
    const Location where = *message.getLocation();
    MarkerMoveContext& moving = context();
    if (moving.chosenSpace == territory) {
        endCurrentMove();
        return;
    }
    if (!accepted(std::make_unique<client::MoveToTerritoryRequest>(moving.currentMove, territory)))
        return;
    moving.chosenSpace = territory;
    // The move has left the marker it was sent to, so a later click on that marker must send it
    // back there, not end it.
    moving.chosenMarker.reset();
    // The map is told only after acceptance, so it never places a move that was refused.
    m_map->moveChosenTo(moving.currentMove, where);
}

void MarkerMoveMoving::markerMoveChosen(const MarkerMoveChosenMessage& message)
{
    const MarkerMove& target = *message.getMove();
    // A move without a target cannot be laded onto, so the click is dropped before any request.
    if (!target.hasTarget())
        return;
    const UnitMoveId other = target.getUnitMoveId();
    MarkerMoveContext& moving = context();
    if (moving.chosenMove == other)
        endCurrentMove();
    else if (accepted(std::make_unique<client::LadeToMoveRequest>(moving.currentMove, other)))
        moving.chosenMove = other;
}

void MarkerMoveMoving::changeMoveSize(const ChangeMoveSizeMessage& message)
{
    // The answer is not used: a refused size leaves the state and the context as they were.
    send(std::make_unique<client::ChangeMoveSizeRequest>(context().currentMove, message.getValue()));
}

void MarkerMoveMoving::moveStartUnload(const MoveStartUnloadMessage&)
{
    changeTo<MarkerMoveUnloading>();
}
