/*
 * Asks the GUI for a remote connection and shows a catalog notice when that fails.
 */
#include "ConnectRemoteCommand.h"

#include "GuiInterface.h"

namespace {

constexpr uint32_t TEXT_CANT_CONNECT = 122;

} // namespace

void ConnectRemoteCommand::execute(GuiInterface& gui)
{
    if (!gui.connectRemote())
        gui.showNotice(catalogText(TEXT_CANT_CONNECT));
}
