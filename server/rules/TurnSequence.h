#pragma once

#include <boost/statechart/event_base.hpp>

class ActionId;
class GameOverListener;

// The turn as the Referee runs it: the state machine of a nation's phases, which the Referee
// owns and posts every player action to as an event. The turn sequence implements it.
class TurnSequence {
public:
    virtual ~TurnSequence() = default;

    // Hands the event to the current phase, which reacts to it or drops it. When a phase cannot
    // be entered, the start state is current again and the failure passes on.
    virtual void deliver(const boost::statechart::event_base& event) = 0;
    // The ActionId of the current phase; throws std::bad_cast while no phase is current.
    virtual const ActionId& currentState() const = 0;
    // Who ends the game when a team has won; none until set, and then nobody is told.
    virtual void setGameOverListener(GameOverListener* listener) = 0;
};
