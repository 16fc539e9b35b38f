/*
 * Sends the new game request and starts the setup only if the server accepts it; a refusal ends
 * silently.
 */
#include "NewCommand.h"

#include "CommandTexts.h"
#include "GuiInterface.h"
#include "SetUpNewGame.h"

#include "client/requests/GameRequests.h"

#include <memory>

void NewCommand::execute(GuiInterface& gui)
{
    if (gui.isViewOpen() && !askYes(gui, catalogText(command_text::ARE_YOU_SURE)))
        return;
    if (gui.requestAccepted(std::make_unique<client::NewGameRequest>()))
        setUpNewGame(gui);
}
