#pragma once

#include "gui/app/GuiCommand.h"

// Opens the about dialog; nothing while it is shown.
class AboutCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
