/*
 * Closes a nation's turn when the end-action event arrives. The look-ups that can refuse the
 * action run first; then the conquered marks are cleared, income is paid and the verdict is taken
 * on what results. Only without a winner does the turn order move on and the request get accepted,
 * just before the transition to research.
 */
#include "server/sequence/CollectIncomeState.h"

#include "foundation/ids/NationId.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/requests/EndActionResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/ResearchState.h"

#include <boost/statechart/transition.hpp>

#include <memory>

CollectIncomeState::CollectIncomeState(my_context context) : PhaseState(context)
{
    announceTurn();
}

CollectIncomeState::result CollectIncomeState::react(const EndActionEvent& event)
{
    bool capitalLost = false;
    // Whether the capital is lost is settled here and carried in a local, because after this block
    // the marks and the money change and a refusal could no longer leave the game as it was.
    if (!decide([&] {
            lookUpCapitals();
            capitalLost = m_referee.hasLostCapital(m_nation);
            return true;
        }))
        return discard_event();
    clearConquests();
    collectIncome(capitalLost);
    if (const std::optional<GameOverStats> winner = verdict()) {
        // The game is released once this request has been handled; its response stays refused.
        outermost_context().reportGameOver(*winner);
        return discard_event();
    }
    // The order may move only after verdict(), which asks the same isLastInTurnOrder() to choose
    // between the round-end and mid-round tests.
    if (m_model.isLastInTurnOrder())
        m_model.restartTurnOrder();
    else
        m_model.advanceTurnOrder();
    event.response().setAccepted();
    return transit<ResearchState>();
}

void CollectIncomeState::lookUpCapitals() const
{
    for (const NationId* nation : {&NationId::GERMANY, &NationId::JAPAN, &NationId::UNITED_KINGDOM,
                                   &NationId::UNITED_STATES, &NationId::SOVIET_UNION}) {
        m_model.nation(*nation);
        m_referee.capital(*nation);
    }
}

void CollectIncomeState::clearConquests()
{
    std::unique_ptr<Terrain> territories(m_model.territories());
    while (territories->hasNext()) {
        Territory* territory = territories->next();
        if (!territory->isConquered())
            continue;
        territory->setConquered(false);
        m_bridge.updateTerritory(territory);
    }
}

void CollectIncomeState::collectIncome(bool capitalLost)
{
    if (!capitalLost)
        m_nation->deposit(m_nation->production());
    m_bridge.updateNation(m_nation);
    m_bridge.refresh();
}

std::optional<GameOverStats> CollectIncomeState::verdict() const
{
    if (m_model.isLastInTurnOrder()) {
        if (m_referee.team1EconomicVictory())
            return GameOverStats(TeamId::TEAM_1, VerdictId::ECONOMIC_VICTORY);
        return std::nullopt;
    }
    // Team 2 is asked first, so it wins if both capital tests hold.
    if (m_referee.team2CapitalVictory())
        return GameOverStats(TeamId::TEAM_2, VerdictId::MILITARY_VICTORY);
    if (m_referee.team1CapitalVictory())
        return GameOverStats(TeamId::TEAM_1, VerdictId::MILITARY_VICTORY);
    return std::nullopt;
}
