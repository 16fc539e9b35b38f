/*
 * Takes the gui at each execution and keeps none, so one command object can serve repeated
 * presses; a disabled End Action sends nothing.
 */
#include "gui/tools/EndActionCommand.h"

#include "client/requests/GameRequests.h"
#include "gui/app/GuiInterface.h"

#include <memory>

void EndActionCommand::execute(GuiInterface& gui)
{
    if (gui.isEndActionEnabled())
        gui.requestAccepted(std::make_unique<client::EndActionRequest>());
}
