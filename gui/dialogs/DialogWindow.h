#pragma once

#include "gui/toolkit/ReActionWindow.h"

class GuiServices;

// A closed dialog window on the game screen with the Select pointer, opening centred on the
// screen; closing it does not delete it.
class DialogWindow : public ReActionWindow {
protected:
    explicit DialogWindow(GuiServices& gui);
};
