#pragma once

#include "gui/app/GuiCommand.h"

// Writes the game screen's mode into the preferences file.
class SaveSettingsCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
