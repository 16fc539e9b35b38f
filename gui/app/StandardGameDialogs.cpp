/*
 * Supplies the default GameDialogs, where only the purchased units lead to a real dialog. The
 * others answer at once: no about window, NO_SIDE and CANCEL.
 */
#include "StandardGameDialogs.h"

#include "gui/dialogs/DialogParts.h"
#include "gui/toolkit/ReActionWindow.h"

std::shared_ptr<GameDialogs> GameDialogs::standard()
{
    return std::make_shared<StandardGameDialogs>();
}

std::unique_ptr<ReActionWindow> StandardGameDialogs::makeAboutDialog(GuiInterface&)
{
    return nullptr;
}

int StandardGameDialogs::runNationDialog(GuiInterface&, NationMode)
{
    return NO_SIDE;
}

int StandardGameDialogs::runPlayerDialog(GuiInterface&)
{
    return CANCEL;
}

void StandardGameDialogs::showPurchased(GuiInterface& gui)
{
    // The namespace is needed: unqualified, the name would find this method and recurse without
    // end.
    dialogs::showPurchased(gui);
}
