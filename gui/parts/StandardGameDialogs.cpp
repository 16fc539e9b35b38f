/*
 * Creates the client's dialogs on request. The nation and player dialogs live only for the call:
 * they are built, run and destroyed before their result is returned, while the about dialog passes
 * to the caller, who owns it.
 */
#include "StandardGameDialogs.h"

#include "gui/app/GuiInterface.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/NationDialog.h"
#include "gui/dialogs/PlayerDialog.h"
#include "gui/toolkit/ReActionWindow.h"

std::shared_ptr<GameDialogs> GameDialogs::standard()
{
    return std::make_shared<StandardGameDialogs>();
}

std::unique_ptr<ReActionWindow> StandardGameDialogs::makeAboutDialog(GuiInterface& gui)
{
    // A logo that cannot be loaded shows nothing, and the client goes on.
    try {
        return std::make_unique<AboutDialog>(gui);
    } catch (...) {
        // Null stands for any exception while the dialog is made, so the caller must check for it.
        return nullptr;
    }
}

int StandardGameDialogs::runNationDialog(GuiInterface& gui, NationMode mode)
{
    NationDialog dialog(gui, mode);
    return dialog.run();
}

int StandardGameDialogs::runPlayerDialog(GuiInterface& gui)
{
    PlayerDialog dialog(gui);
    return dialog.run();
}

void StandardGameDialogs::showPurchased(GuiInterface& gui)
{
    dialogs::showPurchased(gui);
}
