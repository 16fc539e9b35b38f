/*
 * Gives dialogs their common start: a window on the screen, its default pointer and the centred
 * position, with one constructor delegating to the other.
 */
#include "gui/dialogs/DialogWindow.h"

#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/render/CursorSet.h"

DialogWindow::DialogWindow(GuiServices& gui)
    : DialogWindow(*gui.getGameScreen(), gui.getCursor(CursorSet::Select))
{
}

DialogWindow::DialogWindow(VideoScreen& screen, const Cursor* pointer)
    : ReActionWindow(&screen, false)
{
    setDefaultCursor(pointer);
    setPosition(CENTER_SCREEN);
}
