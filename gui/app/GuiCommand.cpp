/*
 * Gives the user commands their shared helpers: a checked cast to the game window, a yes/no
 * question, and text lookups through a short-lived Catalog.
 */
#include "GuiCommand.h"

#include "GameWindow.h"
#include "GuiInterface.h"
#include "gui/dialogs/QuestionDialog.h"

#include "foundation/texts/Catalog.h"

GameWindow* gameWindowOf(GuiInterface& gui)
{
    // Also null while no window is open, since the cast passes a null pointer through.
    return dynamic_cast<GameWindow*>(gui.getGameWindowPart());
}

bool askYes(GuiInterface& gui, const std::string& question)
{
    // Every result except NO counts as consent.
    QuestionDialog dialog(gui, question);
    return dialog.run() != QuestionDialog::NO;
}

std::string catalogText(uint32_t id)
{
    Catalog catalog;
    return catalog.getString(id);
}

std::string catalogText(uint32_t id, const std::string& name)
{
    Catalog catalog;
    return catalog.format(catalog.getString(id), {name});
}
