/*
 * Passes the GUI on to endAction, which does the command's whole work.
 */
#include "gui/app/EndActionCommand.h"

#include "gui/app/GuiInterface.h"
#include "gui/tools/EndAction.h"

void EndActionCommand::execute(GuiInterface& gui)
{
    endAction(gui);
}
