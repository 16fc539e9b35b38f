/*
 * Starts the turn's state machine, feeds it events and, when a failure has ended it, starts it
 * again so that it can take the next event.
 */
#include "server/sequence/ActionSequence.h"

#include "server/sequence/ActionState.h"
#include "server/sequence/GameOverListener.h"
#include "server/sequence/StartState.h"

ActionSequence::ActionSequence(GameModel& model, GuiBridge& bridge, Referee& referee)
    : m_model(model), m_bridge(bridge), m_referee(referee)
{
    initiate();
}

ActionSequence::~ActionSequence() = default;

void ActionSequence::deliver(const boost::statechart::event_base& event)
{
    try {
        process_event(event);
    } catch (...) {
        // A failure that leaves the library ends the machine; the sequence keeps a current state.
        if (terminated())
            initiate();
        throw;
    }
}

const ActionId& ActionSequence::currentState() const
{
    // The reference form of state_cast does the checking: it throws when no active state is an
    // ActionState, where a pointer form would give null.
    return state_cast<const ActionState&>().actionId();
}

void ActionSequence::reportGameOver(const GameOverStats& stats) const
{
    if (m_gameOver)
        m_gameOver->gameOver(stats);
}
