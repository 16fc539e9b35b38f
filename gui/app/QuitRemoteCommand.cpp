/*
 * With a view open, asks first and leaves the game; then disconnects and ends the process,
 * whatever leaveGame returned.
 */
#include "QuitRemoteCommand.h"

#include "CommandTexts.h"
#include "GameWindow.h"
#include "GuiInterface.h"

#include "foundation/system/SystemProcess.h"

void QuitRemoteCommand::execute(GuiInterface& gui)
{
    if (gui.isViewOpen()) {
        if (!askYes(gui, catalogText(command_text::ARE_YOU_SURE)))
            return;
        if (GameWindow* window = gameWindowOf(gui))
            window->leaveGame();
    }
    gui.disconnect(true);
    gui.getProcess().setDone();
}
