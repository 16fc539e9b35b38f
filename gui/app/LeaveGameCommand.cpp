/*
 * Has the game window leave the game, with one notice for both a missing window and a refusal.
 */
#include "LeaveGameCommand.h"

#include "GameWindow.h"
#include "GuiInterface.h"

namespace {

constexpr uint32_t TEXT_CANT_LEAVE = 281;

} // namespace

void LeaveGameCommand::execute(GuiInterface& gui)
{
    GameWindow* window = gameWindowOf(gui);
    if (!window || !window->leaveGame())
        gui.showNotice(catalogText(TEXT_CANT_LEAVE));
}
