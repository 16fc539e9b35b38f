/*
 * Refuses with a notice while a view is open; otherwise lets the user choose a mode and posts it
 * as a view request.
 */
#include "ChangeScreenModeCommand.h"

#include "GuiInterface.h"

#include "client/views/ChangeScreenModeRequest.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/toolkit/ScreenMode.h"

#include <memory>

namespace {

constexpr uint32_t TEXT_CANNOT_CHANGE_MODE = 97;

} // namespace

void ChangeScreenModeCommand::execute(GuiInterface& gui)
{
    if (gui.isViewOpen()) {
        gui.showNotice(catalogText(TEXT_CANNOT_CHANGE_MODE));
        return;
    }
    ReActionWindow* window = gui.getGameWindow();
    ScreenMode mode;
    // The order matters: the window is tested before it is dereferenced, and the mode is examined
    // only after request() succeeds.
    if (!window || !mode.request(*window) || !mode.isUsable())
        return;
    gui.postViewRequest(std::make_unique<client::ChangeScreenModeRequest>(
        mode.getDisplayId(), mode.getWidth(), mode.getHeight(), mode.getDepth(), mode.isAutoScroll()));
}
