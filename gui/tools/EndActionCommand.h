#pragma once

class GuiInterface;

// Ends the player's action, while the client lets it.
class EndActionCommand {
public:
    void execute(GuiInterface& gui);
};
