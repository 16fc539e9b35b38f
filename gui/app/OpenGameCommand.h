#pragma once

#include "gui/app/GuiCommand.h"

// Opens a saved game chosen in the file requester and sets it up; tells why it could not.
class OpenGameCommand : public GuiCommand {
public:
    void execute(GuiInterface& gui) override;
};
