/*
 * Builds the empty window and gives it a root layout for the screen.
 */
#include "BlankGameWindow.h"

#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/VideoScreen.h"

BlankGameWindow::BlankGameWindow(VideoScreen& screen)
    : ReActionWindow(&screen, true)
{
    setRootLayout(ReActionRootLayout::create(screen));
}
