#pragma once

class GuiInterface;

// After the server made a new game or opened a saved one: a single-player game runs the player
// dialog, a hosted one asks for the side and joins its nations. True when this client then
// takes part (Play, or the join accepted); no notice either way.
bool setUpNewGame(GuiInterface& gui);
