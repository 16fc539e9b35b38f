/*
 * Has the server open the path chosen in the window's file requester, then runs the setup; only
 * when that succeeds is the window's file marked as named.
 */
#include "OpenGameCommand.h"

#include "GameFileRequester.h"
#include "GameWindow.h"
#include "GuiInterface.h"
#include "SetUpNewGame.h"

#include "client/requests/GameRequests.h"
#include "foundation/ids/ReasonId.h"

#include <memory>

namespace {

constexpr uint32_t TEXT_FILE_NOT_FOUND = 61;
constexpr uint32_t TEXT_CANT_OPEN_GAME = 62;

} // namespace

void OpenGameCommand::execute(GuiInterface& gui)
{
    GameWindow* window = gameWindowOf(gui);
    if (!window)
        return;
    GameFileRequester& file = window->getFileName();
    if (!file.requestOpen())
        return;
    ReasonId reason;
    if (gui.requestAccepted(std::make_unique<client::OpenGameRequest>(file.getPath()), reason)) {
        if (setUpNewGame(gui))
            window->setFileNamed();
        return;
    }
    // Every reason but FILE_NOT_FOUND gets the general text, including the UNSPECIFIED of a
    // request without a response.
    gui.showNotice(catalogText(reason == ReasonId::FILE_NOT_FOUND ? TEXT_FILE_NOT_FOUND : TEXT_CANT_OPEN_GAME,
                               file.getFileName()));
}
