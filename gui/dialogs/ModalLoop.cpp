/*
 * Shows a window, waits on the process until a flag or the process ends the loop, then hides it.
 */
#include "ModalLoop.h"

#include "foundation/system/SystemProcess.h"
#include "gui/toolkit/ReActionWindow.h"

void runModal(ReActionWindow& window, const bool& done)
{
    window.setVisible(true);
    SystemProcess& process = SystemProcess::instance();
    // done refers to the dialog's own flag, so a press handled during the wait is seen at the next
    // test.
    while (!process.isDone() && !done)
        process.wait();
    window.setVisible(false);
}
