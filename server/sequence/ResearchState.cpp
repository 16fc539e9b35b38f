/*
 * Lets a nation choose a number of dice, then pays for them and rolls when the action ends. The
 * choice is kept in m_dice and costs nothing until payAndRoll, whose result waits in m_gained for
 * exit to show.
 */
#include "server/sequence/ResearchState.h"

#include "server/model/Nation.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/PurchaseState.h"

#include <boost/statechart/transition.hpp>

// The division rounds down: a treasury of 17 at 5 a die offers 3 dice.
ResearchState::ResearchState(my_context context)
    : PhaseState(context), m_largestDice(m_nation->treasury() / m_referee.researchCost(1))
{
    m_bridge.startResearch(m_nation, m_largestDice);
    announceTurn();
}

void ResearchState::exit()
{
    m_bridge.updateNation(m_nation);
    m_bridge.stopResearch(m_nation, m_gained);
}

ResearchState::result ResearchState::react(const SetInvestmentEvent& event)
{
    const uint32_t dice = event.request().getInvestment();
    if (dice > m_largestDice)
        return discard_event();
    m_dice = dice;
    m_bridge.updateResearch(dice, m_referee.researchCost(dice));
    event.response().setAccepted();
    m_bridge.refresh();
    return discard_event();
}

ResearchState::result ResearchState::react(const EndActionEvent& event)
{
    if (!decide([this] { return payAndRoll(); }))
        return discard_event();
    event.response().setAccepted();
    return transit<PurchaseState>();
}

bool ResearchState::payAndRoll()
{
    if (m_dice > m_largestDice)
        return false;
    const uint32_t cost = m_referee.researchCost(m_dice);
    // The money is checked before the withdrawal, so a refusal leaves both treasury and
    // technologies alone.
    if (!m_referee.canAfford(cost))
        return false;
    m_nation->withdraw(cost);
    m_gained = m_referee.research(m_dice);
    return true;
}
