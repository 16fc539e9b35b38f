#pragma once

class GuiServices;

// Ends the player's action, while the client lets it: the End Action of the menu, the tool bar
// and the purchase and research dialogs.
void endAction(GuiServices& gui);
