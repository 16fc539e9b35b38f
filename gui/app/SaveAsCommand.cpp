/*
 * Tries the save without overwriting first, so it is the server's refusal, not a local check, that
 * reveals an existing file. Only then is the user asked and the same path sent again with
 * overwriting allowed. The window is marked as named after an accepted save only, which lets later
 * plain saves skip the requester.
 */
#include "SaveAsCommand.h"

#include "GameFileRequester.h"
#include "GameWindow.h"
#include "GuiInterface.h"
#include "SaveGameText.h"

#include "client/requests/GameRequests.h"
#include "foundation/ids/ReasonId.h"

#include <memory>

namespace {

constexpr uint32_t TEXT_OVERWRITE_FILE = 67;

} // namespace

void SaveAsCommand::execute(GuiInterface& gui)
{
    GameWindow* window = gameWindowOf(gui);
    if (!window)
        return;
    GameFileRequester& file = window->getFileName();
    if (!file.requestSave())
        return;
    ReasonId reason;
    if (gui.requestAccepted(std::make_unique<client::SaveGameRequest>(file.getPath(), false), reason)) {
        window->setFileNamed();
        return;
    }
    if (reason == ReasonId::FILE_EXISTS) {
        // Declining ends the command silently, with the window's named state unchanged.
        if (!askYes(gui, catalogText(TEXT_OVERWRITE_FILE, file.getFileName())))
            return;
        if (gui.requestAccepted(std::make_unique<client::SaveGameRequest>(file.getPath(), true))) {
            window->setFileNamed();
            return;
        }
    }
    // Reached by a first refusal for another reason or by a refused overwrite.
    gui.showNotice(catalogText(TEXT_CANT_SAVE_GAME, file.getFileName()));
}
