/*
 * Saves straight to the window's known file, or hands the whole job to SaveAsCommand when there is
 * no window or no name yet.
 */
#include "SaveGameCommand.h"

#include "GameFileRequester.h"
#include "GameWindow.h"
#include "GuiInterface.h"
#include "SaveAsCommand.h"
#include "SaveGameText.h"

#include "client/requests/GameRequests.h"

#include <memory>

void SaveGameCommand::execute(GuiInterface& gui)
{
    GameWindow* window = gameWindowOf(gui);
    if (!window || !window->hasFileName()) {
        SaveAsCommand().execute(gui);
        return;
    }
    const GameFileRequester& file = window->getFileName();
    // True allows overwriting without a question, because the name was already settled by an
    // earlier step.
    if (!gui.requestAccepted(std::make_unique<client::SaveGameRequest>(file.getPath(), true)))
        gui.showNotice(catalogText(TEXT_CANT_SAVE_GAME, file.getFileName()));
}
