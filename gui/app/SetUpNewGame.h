#pragma once

class GuiInterface;

// After the server made a new game or opened a saved one: a single-player game runs the player
// dialog, a hosted one asks for the side and joins its nations. True when this client then
// takes part (Play, or the join accepted). A refused join says nothing; anything thrown on the
// way to it is told as "Can't join game server".
bool setUpNewGame(GuiInterface& gui);
