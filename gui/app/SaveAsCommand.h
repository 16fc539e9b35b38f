#pragma once

#include "gui/app/GuiCommand.h"

// Saves the game under a name chosen in the file requester, asking before overwriting.
class SaveAsCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
