/*
 * Passes a clicked marker on as a message under the map's key.
 */
#include "gui/map/MobilizedMarkerAdapter.h"

#include "foundation/texts/Messenger.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MobilizedMarkerChosenMessage.h"
#include "gui/toolkit/MouseEvent.h"

void MobilizedMarkerAdapter::markerChosen(MouseEvent& event)
{
    // The cast is unchecked, so this listener may be attached only to MobilizedMarkers.
    const MobilizedMarkerChosenMessage message(static_cast<MobilizedMarker*>(event.getSource()));
    Messenger::instance().post(m_publisher, message);
}
