#include "QuitLocalCommand.h"

#include "CommandTexts.h"
#include "GuiInterface.h"

#include "client/requests/GameRequests.h"

#include <memory>

void QuitLocalCommand::execute(GuiInterface& gui)
{
    if (gui.isViewOpen() && !askYes(gui, catalogText(command_text::ARE_YOU_SURE)))
        return;
    // The server goes once it has answered, perhaps before its shutdown reaches this client.
    gui.setServerQuitting(true);
    if (!gui.requestAccepted(std::make_unique<client::QuitGameRequest>()))
        gui.setServerQuitting(false);
}
