#include "SetUpNewGame.h"

#include "GameDialogs.h"
#include "GameWindow.h"
#include "GuiCommand.h"
#include "GuiInterface.h"

#include "foundation/ids/NationId.h"

#include <vector>

namespace {

constexpr uint32_t TEXT_CANT_JOIN = 118;

} // namespace

bool setUpNewGame(GuiInterface& gui)
{
    if (gui.isSinglePlayer())
        return gui.getDialogs().runPlayerDialog(gui) == GameDialogs::PLAY;
    // A refused join says nothing; a failure on the way (the dialog, the request) says it.
    try {
        const std::vector<NationId> nations
            = GameDialogs::nationsOf(gui.getDialogs().runNationDialog(gui, GameDialogs::BOTH_OFFERED));
        GameWindow* window = gameWindowOf(gui);
        return !nations.empty() && window && window->joinGame(nations);
    } catch (...) {
        gui.showNotice(catalogText(TEXT_CANT_JOIN));
        return false;
    }
}
