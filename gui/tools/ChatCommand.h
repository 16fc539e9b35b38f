#pragma once

#include <string>

class GuiServices;

// Sends one chat line to every player; the answer does not matter.
class ChatCommand {
public:
    explicit ChatCommand(std::string text);
    void execute(GuiServices& gui);

private:
    std::string m_text;
};
