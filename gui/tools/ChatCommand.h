#pragma once

#include "gui/app/GuiCommand.h"

#include <string>

// Sends one chat line to every player; the answer does not matter.
class ChatCommand : public GuiCommand {
public:
    explicit ChatCommand(std::string text);
    void execute(GuiInterface& gui) override;

private:
    std::string m_text;
};
