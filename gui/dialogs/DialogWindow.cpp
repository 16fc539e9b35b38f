#include "gui/dialogs/DialogWindow.h"

#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/render/CursorSet.h"

DialogWindow::DialogWindow(GuiServices& gui)
    : ReActionWindow(gui.getGameScreen(), false)
{
    setDefaultCursor(gui.getCursor(CursorSet::Select));
    setPosition(CENTER_SCREEN);
}
