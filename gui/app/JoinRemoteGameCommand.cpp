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
    std::vector<NationId> nations;
    switch (gui.getDialogs().runNationDialog(gui, GameDialogs::ONE_SIDE_ONLY)) {
    case GameDialogs::FIRST_SIDE:
        nations = {NationId::GERMANY, NationId::JAPAN};
        break;
    case GameDialogs::SECOND_SIDE:
        nations = {NationId::UNITED_KINGDOM, NationId::UNITED_STATES, NationId::SOVIET_UNION};
        break;
    default:
        return;
    }
    GameWindow* window = gameWindowOf(gui);
    if (!window || !window->joinGame(nations))
        gui.showNotice(catalogText(TEXT_CANT_JOIN));
}
