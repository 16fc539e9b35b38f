/*
 * Sends the quit request and ignores the answer; the client is not ended here.
 */
#include "QuitLocalCommand.h"

#include "CommandTexts.h"
#include "GuiInterface.h"

#include "client/requests/GameRequests.h"

#include <memory>

void QuitLocalCommand::execute(GuiInterface& gui)
{
    if (gui.isViewOpen() && !askYes(gui, catalogText(command_text::ARE_YOU_SURE)))
        return;
    gui.requestAccepted(std::make_unique<client::QuitGameRequest>());
}
