/*
 * Asks for the nations of one side and has the game window join with them. An empty choice ends
 * quietly; a missing window, a refusal and an exception all end in the same notice.
 */
#include "JoinRemoteGameCommand.h"

#include "GameDialogs.h"
#include "GameWindow.h"
#include "GuiInterface.h"

#include "foundation/ids/NationId.h"

#include <vector>

namespace {

constexpr uint32_t TEXT_CANT_JOIN = 118;

} // namespace

void JoinRemoteGameCommand::execute(GuiInterface& gui)
{
    try {
        const std::vector<NationId> nations
            = GameDialogs::nationsOf(gui.getDialogs().runNationDialog(gui, GameDialogs::ONE_SIDE_ONLY));
        if (nations.empty())
            return;
        GameWindow* window = gameWindowOf(gui);
        if (window && window->joinGame(nations))
            return;
    } catch (...) {
        // told as a refused join
    }
    gui.showNotice(catalogText(TEXT_CANT_JOIN));
}
