#pragma once

#include "gui/app/GuiCommand.h"

// Asks the local server to quit (after a question while a game is open); the client ends
// when the server shuts down.
class QuitLocalCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
