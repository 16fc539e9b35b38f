#pragma once

#include "gui/app/GuiCommand.h"

// Closes the game on the server; unless confirmed already, asks first while a game is open.
class CloseGameCommand : public GuiCommand {
public:
    explicit CloseGameCommand(bool confirmed) noexcept
        : m_confirmed(confirmed)
    {
    }
    void execute(GuiInterface& gui) override;

private:
    bool m_confirmed;
};
