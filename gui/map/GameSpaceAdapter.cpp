/*
 * Passes territory clicks on through the messenger and ignores presses.
 */
#include "gui/map/GameSpaceAdapter.h"

#include "foundation/texts/Messenger.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/MouseEvent.h"

void GameSpaceAdapter::mousePressed(MouseEvent&) {}

void GameSpaceAdapter::mouseClicked(MouseEvent& event)
{
    // The message points at this local, so it holds only until mouseClicked returns.
    const Location location = event.getLocation();
    const GameSpaceChosenMessage message(static_cast<GameSpace*>(event.getSource()), &location);
    Messenger::instance().post(m_publisher, message);
}
