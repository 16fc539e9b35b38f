/*
 * Passes the command on to the GUI, which shows the dialog.
 */
#include "AboutCommand.h"

#include "GuiInterface.h"

void AboutCommand::execute(GuiInterface& gui)
{
    gui.showAbout();
}
