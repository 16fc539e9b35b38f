#pragma once

#include "gui/app/GuiCommand.h"

// Joins the game of the server on another machine with the nations of one side.
class JoinRemoteGameCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
