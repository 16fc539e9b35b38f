#pragma once

#include "gui/app/GameDialogs.h"

// The dialogs the program has; those not built yet show nothing and answer as cancelled.
class StandardGameDialogs final : public GameDialogs {
public:
    std::unique_ptr<ReActionWindow> makeAboutDialog(GuiInterface& gui) override;
    int runNationDialog(GuiInterface& gui, NationMode mode) override;
    int runPlayerDialog(GuiInterface& gui) override;
    void showPurchased(GuiInterface& gui) override;
};
