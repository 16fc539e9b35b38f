#include "gui/dialogs/DialogWindow.h"

#include "gui/app/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "gui/render/CursorSet.h"

DialogWindow::DialogWindow(GuiInterface& gui)
    : DialogWindow(*gui.getGameScreen(), gui.getCursor(CursorSet::Select))
{
}

DialogWindow::DialogWindow(VideoScreen& screen, const Cursor* pointer)
    : ReActionWindow(&screen, false)
{
    setDefaultCursor(pointer);
    setPosition(CENTER_SCREEN);
}
