#pragma once

#include "server/rules/Referee.h"

class GuiBridge;

// The Referee of a game with the turn sequence it runs: the phases send their views through
// the bridge, the captures through the same.
class SequencedReferee : public Referee {
public:
    // The sequence starts in its start state, where no phase is current; nothing is sent.
    SequencedReferee(Dice& dice, GameModel& model, GuiBridge& bridge);
};
