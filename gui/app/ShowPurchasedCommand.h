#pragma once

#include "gui/app/GuiCommand.h"

// Shows the units bought this turn, fetched by the dialog itself.
class ShowPurchasedCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
