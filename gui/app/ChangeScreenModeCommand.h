#pragma once

#include "gui/app/GuiCommand.h"

// Lets the user choose another screen mode while no game is open; the change is
// made from the main loop.
class ChangeScreenModeCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
