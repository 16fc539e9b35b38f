#pragma once

#include "foundation/ids/ActionId.h"

class GameModel;
class ReasonId;
class SystemFile;

// What every phase state of the turn has in common: the phase it stands for, and the saving of
// the game in that phase.
class ActionState {
public:
    virtual ~ActionState() = default;
    virtual const ActionId& actionId() const = 0;

    // Writes the game, as the current nation's turn in that phase, to the file: true when it was
    // written. False with the reason 8 when a file of that name is in the way (it exists and may
    // not be replaced, or it cannot be replaced), and with the reason left as it was when nothing
    // can be written there; the file on disk is then as it was. Throws bad_turn when no nation is
    // current.
    static bool saveGame(const SystemFile& file, bool overwrite, const ActionId& action, const GameModel& model,
                         ReasonId& reason);
};
