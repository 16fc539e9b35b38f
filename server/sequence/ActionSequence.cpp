#include "server/sequence/ActionSequence.h"

#include "server/sequence/ActionState.h"
#include "server/sequence/StartState.h"

ActionSequence::ActionSequence(GameModel& model, GuiBridge& bridge, Referee& referee)
    : m_model(model), m_bridge(bridge), m_referee(referee)
{
    initiate();
}

ActionSequence::~ActionSequence() = default;

const ActionId& ActionSequence::currentState() const
{
    return state_cast<const ActionState&>().actionId();
}
