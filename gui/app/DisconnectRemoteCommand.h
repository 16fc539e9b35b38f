#pragma once

#include "gui/app/GuiCommand.h"

// Disconnects from the server on another machine, if it agrees.
class DisconnectRemoteCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
