/*
 * Asks the GUI to disconnect, passing false, and shows a catalog notice when that fails.
 */
#include "DisconnectRemoteCommand.h"

#include "GuiInterface.h"

namespace {

constexpr uint32_t TEXT_CANT_DISCONNECT = 280;

} // namespace

void DisconnectRemoteCommand::execute(GuiInterface& gui)
{
    if (!gui.disconnect(false))
        gui.showNotice(catalogText(TEXT_CANT_DISCONNECT));
}
