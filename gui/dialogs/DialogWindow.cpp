#include "gui/dialogs/DialogWindow.h"

#include "gui/app/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "gui/render/CursorSet.h"

DialogWindow::DialogWindow(GuiInterface& gui)
    : ReActionWindow(gui.getGameScreen(), false)
{
    setDefaultCursor(gui.getCursor(CursorSet::Select));
    setPosition(CENTER_SCREEN);
}
