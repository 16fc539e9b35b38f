#pragma once

#include "foundation/ids/ActionId.h"
#include "server/rules/TurnSequence.h"

#include <boost/statechart/state_machine.hpp>

class GameModel;
class GameOverListener;
class GameOverStats;
class GuiBridge;
class Referee;
class StartState;

// The turn of one game as a state machine: one state per phase of a nation's turn, entered from
// the start state, in which no phase is current yet. Each player action is delivered as an
// event to the current phase, which reacts to it or drops it.
class ActionSequence : public boost::statechart::state_machine<ActionSequence, StartState>, public TurnSequence {
public:
    // Starts in the start state; nothing is sent.
    ActionSequence(GameModel& model, GuiBridge& bridge, Referee& referee);
    // Destroys the current phase without its exit: no stop view is sent.
    virtual ~ActionSequence();
    ActionSequence(const ActionSequence&) = delete;
    ActionSequence& operator=(const ActionSequence&) = delete;

    GameModel& gameModel() const { return m_model; }
    GuiBridge& guiBridge() const { return m_bridge; }
    Referee& referee() const { return m_referee; }

    // Who ends the game when a team has won; none until set, and then nobody is told.
    void setGameOverListener(GameOverListener* listener) override { m_gameOver = listener; }
    void reportGameOver(const GameOverStats& stats) const;

    // Hands the event to the current state, which reacts to it or drops it. When a phase cannot
    // be entered, the start state is current again and the failure passes on.
    void deliver(const boost::statechart::event_base& event) override;

    // The ActionId of the current phase; throws std::bad_cast while no phase is current.
    const ActionId& currentState() const override;

private:
    GameModel& m_model;
    GuiBridge& m_bridge;
    Referee& m_referee;
    GameOverListener* m_gameOver = nullptr;
};
