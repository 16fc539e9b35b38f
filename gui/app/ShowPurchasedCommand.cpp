/*
 * Leaves the whole display to the interface's GameDialogs object.
 */
#include "ShowPurchasedCommand.h"

#include "GameDialogs.h"
#include "GuiInterface.h"

void ShowPurchasedCommand::execute(GuiInterface& gui)
{
    gui.getDialogs().showPurchased(gui);
}
