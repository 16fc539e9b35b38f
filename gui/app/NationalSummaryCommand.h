#pragma once

#include "gui/app/GuiCommand.h"

// Asks the server for the national summary, which comes back as a view.
class NationalSummaryCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
