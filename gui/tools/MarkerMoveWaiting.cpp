/*
 * Decides from one question to the server how a clicked stack starts to move. The answer fills the
 * context with the cargo that may move alone, and its flags and count choose the next state.
 * Refused or empty answers leave the state waiting.
 */
#include "gui/tools/MarkerMoveWaiting.h"

#include "client/requests/GetMoveableStateResponse.h"
#include "client/requests/MoveRequests.h"
#include "gui/map/GuiServices.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveChosenMessage.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MobilizedMarkerChosenMessage.h"
#include "gui/render/CursorSet.h"
#include "gui/tools/MarkerMoveChoosingType.h"
#include "gui/tools/MarkerMoveContext.h"
#include "gui/tools/MarkerMoveController.h"
#include "gui/tools/MarkerMoveMoving.h"

MarkerMoveWaiting::MarkerMoveWaiting(MarkerMoveController& controller)
    : MarkerMoveControllerState(controller)
{
    // Runs on every return to waiting, so no target of the last move can be taken for a second
    // click in the next.
    context().reset();
    setCursor(CursorSet::MoveFrom);
}

void MarkerMoveWaiting::mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message)
{
    // The request may drop the marker: only its id is used from here.
    const UnitId unit = message.getMarker()->getUnitId();
    // This request bypasses accepted(), so the retired check has to be made here.
    if (m_controller->isRetired())
        return;
    const auto response = m_gui->doGetMoveableStateRequest(std::make_unique<client::GetMoveableStateRequest>(unit));
    if (!response || !response->isAccepted())
        return;
    MarkerMoveContext& moving = context();
    // An earlier click that started nothing may have left its cargo here.
    moving.moveableUnits.clear();
    for (size_t i = 0; i < response->getCargoUnitCount(); ++i) {
        const auto& cargo = response->getCargoUnit(i);
        moving.moveableUnits.emplace_back(cargo.getUnitId(), cargo.getUnitType(), cargo.getNationId(), cargo.getCount());
    }
    // A moveable stack with two moveable cargo stacks asks the player; without cargo it starts at
    // once. One that cannot move starts its cargo if that is exactly one stack, and with two
    // nothing happens.
    if (response->isMoveable() && !moving.moveableUnits.empty()) {
        // Stored before the change of state, because the choosing state reads it to start the
        // stack itself.
        moving.chosenMarker = unit;
        changeTo<MarkerMoveChoosingType>();
    } else if (response->isMoveable()) {
        if (beginMove(unit)) {
            moving.chosenMarker = unit;
            changeTo<MarkerMoveMoving>();
        }
    } else if (moving.moveableUnits.size() == 1 && beginMove(moving.moveableUnits.front().getUnitId())) {
        // chosenMarker stays empty, so a click on the stack that carried the cargo is a target and
        // does not end the move.
        changeTo<MarkerMoveMoving>();
    }
}

void MarkerMoveWaiting::markerMoveChosen(const MarkerMoveChosenMessage& message)
{
    // Aborts the clicked move by its own id, not the context's current move.
    if (accepted(std::make_unique<client::AbortMoveRequest>(message.getMove()->getUnitMoveId())))
        context().reset();
}
