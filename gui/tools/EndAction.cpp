/*
 * Ending the action is one EndActionRequest, sent only while the gui reports End Action enabled;
 * otherwise the call does nothing.
 */
#include "gui/tools/EndAction.h"

#include "client/requests/GameRequests.h"
#include "gui/map/GuiServices.h"

#include <memory>

void endAction(GuiServices& gui)
{
    if (gui.isEndActionEnabled())
        gui.requestAccepted(std::make_unique<client::EndActionRequest>());
}
