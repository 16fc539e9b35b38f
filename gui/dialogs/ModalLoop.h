#pragma once

class ReActionWindow;

// The loop of every modal dialog: opens the window, serves the program's wait until the dialog
// is done or the process is, and closes the window again.
void runModal(ReActionWindow& window, const bool& done);
