#include "SetUpNewGame.h"

#include "GameDialogs.h"
#include "GameWindow.h"
#include "GuiCommand.h"
#include "GuiInterface.h"

#include "foundation/ids/NationId.h"

#include <vector>

namespace {

// The nations of the answer, in the order the server is asked for them.
std::vector<NationId> nationsOf(int choice)
{
    const std::vector<NationId> first = {NationId::GERMANY, NationId::JAPAN};
    const std::vector<NationId> second = {NationId::UNITED_KINGDOM, NationId::UNITED_STATES, NationId::SOVIET_UNION};
    switch (choice) {
    case GameDialogs::FIRST_SIDE:
        return first;
    case GameDialogs::SECOND_SIDE:
        return second;
    case GameDialogs::BOTH_SIDES: {
        std::vector<NationId> both = first;
        both.insert(both.end(), second.begin(), second.end());
        return both;
    }
    default:
        return {};
    }
}

} // namespace

bool setUpNewGame(GuiInterface& gui)
{
    if (gui.isSinglePlayer())
        return gui.getDialogs().runPlayerDialog(gui) == GameDialogs::PLAY;
    const std::vector<NationId> nations = nationsOf(gui.getDialogs().runNationDialog(gui, GameDialogs::BOTH_OFFERED));
    GameWindow* window = gameWindowOf(gui);
    return !nations.empty() && window && window->joinGame(nations);
}
