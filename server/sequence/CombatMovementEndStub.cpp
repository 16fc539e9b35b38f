// The end of the combat movement until the moves are carried out: ending the action is always
// taken and leaves the board as it is.

#include "server/sequence/CombatMovementState.h"

bool CombatMovementState::endAction()
{
    return true;
}

void CombatMovementState::exit()
{
    m_bridge.stopCombatMovement();
}
