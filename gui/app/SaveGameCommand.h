#pragma once

#include "gui/app/GuiCommand.h"

// Saves the game under its name; without one, as Save As.
class SaveGameCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
