/*
 * Requests the close at once, unless a view is open, the command is unconfirmed and the user
 * declines.
 */
#include "CloseGameCommand.h"

#include "CommandTexts.h"
#include "GuiInterface.h"

#include "client/requests/GameRequests.h"

#include <memory>

void CloseGameCommand::execute(GuiInterface& gui)
{
    if (!m_confirmed && gui.isViewOpen() && !askYes(gui, catalogText(command_text::ARE_YOU_SURE)))
        return;
    gui.requestAccepted(std::make_unique<client::CloseGameRequest>());
}
