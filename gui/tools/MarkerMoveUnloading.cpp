/*
 * Sends the current move's cargo to the clicked territory and then ends the move. Both steps need
 * the current move in the context, which this state only reads. Leaving by the cancel builds a new
 * moving state, which sets its own cursor again.
 */
#include "gui/tools/MarkerMoveUnloading.h"

#include "client/requests/MoveRequests.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/render/CursorSet.h"
#include "gui/tools/MarkerMoveContext.h"
#include "gui/tools/MarkerMoveMoving.h"

MarkerMoveUnloading::MarkerMoveUnloading(MarkerMoveController& controller)
    : MarkerMoveControllerState(controller)
{
    setCursor(CursorSet::UnloadTo);
}

void MarkerMoveUnloading::gameSpaceChosen(const GameSpaceChosenMessage& message)
{
    const TerritoryId territory = message.getGameSpace()->getTerritoryId();
    // The order matters: the move must still be open while its cargo is unladed. A refusal keeps
    // this state, so another territory can be clicked.
    if (accepted(std::make_unique<client::UnladeToTerritoryRequest>(context().currentMove, territory)))
        endCurrentMove();
}

void MarkerMoveUnloading::moveAbortUnload(const MoveAbortUnloadMessage&)
{
    changeTo<MarkerMoveMoving>();
}
