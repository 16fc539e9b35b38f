#pragma once

// Set-up dialogs that answer at once, as the test chose.

#include "gui/app/GameDialogs.h"
#include "gui/toolkit/ReActionWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Dialogs that answer at once as the test chose, noting each run.
class ChosenDialogs final : public GameDialogs {
public:
    std::unique_ptr<ReActionWindow> makeAboutDialog(GuiInterface&) override
    {
        runs.push_back("about");
        return nullptr;
    }
    int runNationDialog(GuiInterface& gui, NationMode mode) override
    {
        runs.push_back("nation " + std::to_string(mode));
        if (duringNation)
            duringNation(gui);
        return nation;
    }
    int runPlayerDialog(GuiInterface&) override
    {
        runs.push_back("player");
        return player;
    }
    void showPurchased(GuiInterface&) override
    {
        runs.push_back("purchased");
        if (failure)
            failure();
    }

    int nation = FIRST_SIDE;
    int player = PLAY;
    std::function<void()> failure;
    // Runs inside the nation dialog, as the player dialog starts the robots.
    std::function<void(GuiInterface&)> duringNation;
    std::vector<std::string> runs;
};

} // namespace test
