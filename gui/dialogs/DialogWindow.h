#pragma once

#include "gui/toolkit/ReActionWindow.h"

class GuiInterface;

// A closed dialog window on the game screen with the Select pointer, opening centred on the
// screen; closing it does not delete it.
class DialogWindow : public ReActionWindow {
protected:
    explicit DialogWindow(GuiInterface& gui);
};
