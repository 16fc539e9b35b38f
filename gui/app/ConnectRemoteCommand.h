#pragma once

#include "gui/app/GuiCommand.h"

// Connects to a server on another machine through the connection dialog.
class ConnectRemoteCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
