#pragma once

#include "gui/app/GuiCommand.h"

// Leaves the game of the server on another machine.
class LeaveGameCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
