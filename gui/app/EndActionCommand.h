#pragma once

#include "gui/app/GuiCommand.h"

// Ends the player's action, while the client lets it.
class EndActionCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
