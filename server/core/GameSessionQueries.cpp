/*
 * Answers the queries that need no phase of the turn: summary, map scroll, unit price, chat and
 * the whole board. Each method works straight on the session's bridge, turn or model and accepts
 * the response as its last step, so an early return leaves it unaccepted. The board query walks
 * the model's territories and nests neighbors, stacks and cargo in each entry.
 */
#include "server/core/GameSession.h"

#include "server/core/GameTurn.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/requests/BroadcastChatRequest.h"
#include "server/requests/BroadcastChatResponse.h"
#include "server/requests/GetGameMapRequest.h"
#include "server/requests/GetGameMapResponse.h"
#include "server/requests/GetUnitCostRequest.h"
#include "server/requests/GetUnitCostResponse.h"
#include "server/requests/ScrollMapRequest.h"
#include "server/requests/ScrollMapResponse.h"
#include "server/requests/ShowSummaryRequest.h"
#include "server/requests/ShowSummaryResponse.h"
#include "server/rules/Referee.h"
#include "server/views/GuiBridge.h"

namespace {

// Uses up the iterator it is given. Cargo is copied one level deep: what a carried unit might
// itself carry is not looked at.
void addStacks(GetGameMapResponse::Territory& item, CombatForce& stacks)
{
    while (stacks.hasNext()) {
        const CombatUnit* stack = stacks.next();
        auto& unit = item.addUnit(stack->unitId(), stack->unitType(), stack->nation()->nationId(), stack->count());
        auto cargo = stack->cargo();
        while (cargo.hasNext()) {
            const CombatUnitCargo* carried = cargo.next();
            unit.addCargo(carried->unitId(), carried->unitType(), carried->nation()->nationId(), carried->count());
        }
    }
}

// A territory without a border is left out.
void addTerritory(GetGameMapResponse& response, const GameModel& model, const Territory& territory)
{
    // The iterator is owned here and freed on either way out. It is asked before addTerritory, so
    // a borderless territory leaves no entry behind, and the loop below still starts at the first
    // neighbor.
    std::unique_ptr<Terrain> neighbors(model.adjacentTerritories(territory));
    if (!neighbors->hasNext())
        return;
    auto& item = response.addTerritory(territory.territoryId(), territory.territoryType(),
                                       territory.owner()->nationId(), territory.value());
    while (neighbors->hasNext())
        item.addNeighbor(neighbors->next()->territoryId());
    std::unique_ptr<CombatForce> stacks(model.territoryUnits(territory));
    addStacks(item, *stacks);
}

} // namespace

void GameSession::showSummary(GamePlayer* sender, const ShowSummaryRequest&, ShowSummaryResponse& response)
{
    if (!m_started)
        return;
    // The summary and its refresh go to the sender alone, which must not be null once the game
    // runs.
    m_bridge.showSummary(*sender, *m_model);
    m_bridge.refresh(*sender);
    response.setAccepted();
}

void GameSession::scrollMap(GamePlayer*, const ScrollMapRequest& request, ScrollMapResponse& response)
{
    if (!m_started)
        return;
    // Unlike the summary, neither call names a player, so the sender plays no part.
    m_bridge.scrollMap(request.getX(), request.getY(), request.getZoom());
    m_bridge.refresh();
    response.setAccepted();
}

// Before the start, the price for the nation that moves first.
void GameSession::getUnitCost(GamePlayer*, const GetUnitCostRequest& request, GetUnitCostResponse& response)
{
    // Reads the turn without asking m_started, so a turn must exist even while the game waits.
    response.setCost(m_turn->referee().unitCost(request.getUnitType()));
    response.setAccepted();
}

void GameSession::broadcastChat(GamePlayer*, const BroadcastChatRequest& request, BroadcastChatResponse& response)
{
    if (!m_started)
        return;
    m_bridge.addChatText(request.getText());
    response.setAccepted();
}

void GameSession::getGameMap(GamePlayer*, const GetGameMapRequest&, GetGameMapResponse& response)
{
    if (!m_started)
        return;
    std::unique_ptr<Terrain> territories(m_model->territories());
    while (territories->hasNext())
        addTerritory(response, *m_model, *territories->next());
    // Accepted even when no territory had a border and the list is empty.
    response.setAccepted();
}
