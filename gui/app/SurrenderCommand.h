#pragma once

#include "gui/app/GuiCommand.h"

// Surrenders the nations played here, always after a question.
class SurrenderCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
