#pragma once

#include "gui/app/GuiCommand.h"

// Starts a new game on the local server (after a question while one is open) and sets it up.
class NewCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
