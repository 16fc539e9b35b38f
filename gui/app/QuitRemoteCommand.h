#pragma once

#include "gui/app/GuiCommand.h"

// Leaves the game (after a question while one is open), disconnects and ends the client.
class QuitRemoteCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
