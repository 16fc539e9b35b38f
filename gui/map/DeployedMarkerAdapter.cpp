/*
 * Posts a click on a placed marker to the messenger.
 */
#include "gui/map/DeployedMarkerAdapter.h"

#include "foundation/texts/Messenger.h"
#include "gui/map/DeployedMarker.h"
#include "gui/map/DeployedMarkerChosenMessage.h"
#include "gui/toolkit/MouseEvent.h"

void DeployedMarkerAdapter::markerChosen(MouseEvent& event)
{
    // The cast is unchecked, so this adapter may listen to DeployedMarker objects only.
    const DeployedMarkerChosenMessage message(static_cast<DeployedMarker*>(event.getSource()));
    Messenger::instance().post(m_publisher, message);
}
