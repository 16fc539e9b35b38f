/*
 * Turns the state of the game model into views for the players: the board at opening, changes of
 * turn, territory and nation, the summary, chat and plain signals. Most operations build and send
 * inside one guardView call, so a failure at either stage ends in the debug line given as its
 * label. Every view then passes through send, for one player, or broadcast, for all, the two
 * functions here that touch the delivery.
 */
#include "GuiBridge.h"

#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/GameOverStats.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/sequence/ActionState.h"
#include "server/views/BodilessViews.h"
#include "server/views/NotifySummaryRequest.h"
#include "server/views/OpenViewRequest.h"
#include "server/views/ProgressViews.h"
#include "server/views/StackCargo.h"
#include "server/views/ViewDelivery.h"
#include "server/views/ViewGuard.h"

namespace {

// A template because board stacks and invaders are different classes that offer the same getters.
template <typename Stack>
void addOpenViewUnit(OpenViewRequest& view, const TerritoryId& territory, Stack& stack)
{
    view.addUnit(territory, stack.unitId(), stack.unitType(), stack.nation()->nationId(), stack.count(),
                 stack.movesLeft(), stack.combatTarget());
    // addLadedUnit is not told the carrier, so call order is the only link between the two: the
    // stack goes in first and its cargo directly after. Two cargo groups give one addUnit followed
    // by two addLadedUnit calls.
    forEachCargo(stack, [&view](const UnitType& type, const NationId& nation, uint32_t count) {
        view.addLadedUnit(type, nation, count);
    });
}

void addTerritories(OpenViewRequest& view, const GameModel& model)
{
    // The iterator belongs to this function; unique_ptr deletes it even when adding a territory
    // throws.
    std::unique_ptr<Terrain> territories(model.territories());
    while (territories->hasNext()) {
        const Territory* territory = territories->next();
        // The owner is read without a check, so every territory of the model needs one, impassable
        // ones included.
        view.addTerritory(territory->territoryId(), territory->territoryType(), territory->owner()->nationId(),
                          territory->value(), territory->isCapital(), territory->isImpassable());
    }
}

void addBoardUnits(OpenViewRequest& view, const GameModel& model)
{
    std::unique_ptr<CombatForce> units(model.combatUnits());
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        // The stack's place is looked up in the model, which throws bad_id when it finds none;
        // that abandons the whole view, not just this stack.
        addOpenViewUnit(view, model.territoryOf(unit)->territoryId(), *unit);
    }
}

// Attacking stacks stand at their battle site.
void addInvaders(OpenViewRequest& view, const GameModel& model)
{
    // Invaders are reached through their plans, which also supply the site, so no lookup by stack
    // is needed. A plan without invaders adds nothing.
    std::unique_ptr<BattlePlanIterator> plans(model.battlePlans());
    while (plans->hasNext()) {
        const BattlePlan* plan = plans->next();
        std::unique_ptr<InvaderForce> invaders(plan->invaders());
        while (invaders->hasNext())
            addOpenViewUnit(view, plan->territory()->territoryId(), *invaders->next());
    }
}

} // namespace

// Works without a guard, so exceptions reach the caller and the half-filled view is freed on the
// way out.
std::unique_ptr<OpenViewRequest> GuiBridge::makeOpenView(const GameModel& model) const
{
    auto view = std::make_unique<OpenViewRequest>();
    addTerritories(*view, model);
    addBoardUnits(*view, model);
    addInvaders(*view, model);
    return view;
}

void GuiBridge::openView(GamePlayer& player, const GameModel& model)
{
    // makeOpenView has to run inside the lambda: called before guardView, its exceptions would
    // escape. As it stands, a failed build means the player is sent nothing.
    guardView("GuiBridge::openView failed\n", [&] { send(player, makeOpenView(model)); });
}

void GuiBridge::openView(const GameModel& model)
{
    // The view is built once and that single object serves all players.
    guardView("GuiBridge::openView failed\n", [&] { broadcast(makeOpenView(model)); });
}

void GuiBridge::closeView(GamePlayer& player)
{
    guardView("GuiBridge::closeView failed\n", [&] { send(player, std::make_unique<CloseViewRequest>()); });
}

void GuiBridge::closeView()
{
    guardView("GuiBridge::closeView failed\n", [&] { broadcast(std::make_unique<CloseViewRequest>()); });
}

void GuiBridge::refresh()
{
    guardView("GuiBridge::refresh failed\n", [&] { broadcast(std::make_unique<RefreshRequest>()); });
}

void GuiBridge::refresh(GamePlayer& player)
{
    guardView("GuiBridge::refresh failed\n", [&] { send(player, std::make_unique<RefreshRequest>()); });
}

void GuiBridge::startGame(GamePlayer& player)
{
    guardView("GuiBridge::startGame failed\n", [&] { send(player, std::make_unique<StartGameRequest>()); });
}

void GuiBridge::startGame()
{
    guardView("GuiBridge::startGame failed\n", [&] { broadcast(std::make_unique<StartGameRequest>()); });
}

void GuiBridge::shutdown()
{
    guardView("GuiBridge::shutdown failed\n", [&] { broadcast(std::make_unique<ShutdownRequest>()); });
}

// The nation must not be null, since its id is read here.
void GuiBridge::setTurn(const ActionState& state, const Nation* nation)
{
    guardView("GuiBridge::setTurn(ActionState, Nation)\n", [&] {
        broadcast(std::make_unique<UpdateTurnRequest>(state.actionId(), nation->nationId()));
    });
}

void GuiBridge::updateTerritory(Territory* territory)
{
    guardView("GuiBridge::updateTerritory failed\n", [&] {
        broadcast(std::make_unique<UpdateTerritoryRequest>(territory->territoryId(), territory->territoryType(),
                                                           territory->owner()->nationId()));
    });
}

void GuiBridge::updateNation(Nation* nation)
{
    guardView("GuiBridge::updateNation failed\n", [&] {
        auto view = std::make_unique<UpdateNationRequest>(nation->nationId(), nation->treasury(), nation->production());
        for (auto technologies = nation->technologies(); technologies.hasNext();)
            view->addTechnology(technologies.next());
        // Sent only after the last technology is in, so an exception in the loop drops the update
        // instead of sending an incomplete list.
        broadcast(std::move(view));
    });
}

void GuiBridge::stopGame(const GameOverStats& stats)
{
    guardView("GuiBridge::stopGame(GameOverStats) failed\n",
              [&] { broadcast(std::make_unique<StopGameRequest>(stats.team(), stats.verdict())); });
}

// The three numbers pass on in the order given, with no range check here.
void GuiBridge::scrollMap(int32_t first, int32_t second, int32_t third)
{
    guardView("GuiBridge::scrollMap failed\n",
              [&] { broadcast(std::make_unique<UpdateViewRequest>(first, second, third)); });
}

void GuiBridge::addChatText(const std::string& text)
{
    guardView("GuiBridge::addChatText failed\n", [&] { broadcast(std::make_unique<AddChatTextRequest>(text)); });
}

void GuiBridge::showSummary(GamePlayer& player, const GameModel& model)
{
    guardView("GuiBridge::showSummary failed\n", [&] {
        auto view = std::make_unique<NotifySummaryRequest>();
        // Nations enter the view in turn order; five nations in it give five summaries, each with
        // its own technologies.
        for (auto nations = model.turnOrder(); nations.hasNext();) {
            const Nation* nation = nations.next();
            // The reference is used only until the next addSummary, so it does not matter whether
            // adding a nation moves earlier entries.
            auto& summary = view->addSummary(nation->nationId(), nation->treasury(), nation->production());
            for (auto technologies = nation->technologies(); technologies.hasNext();)
                summary.addTechnology(technologies.next());
        }
        send(player, std::move(view));
    });
}

// Takes ownership, so the caller's pointer is empty afterwards and the view is freed on return or
// on an exception. The delivery gets a plain reference and must not keep it beyond the call.
void GuiBridge::send(GamePlayer& player, std::unique_ptr<ViewRequest> view)
{
    m_delivery->sendViewRequest(player, *view);
}

// Same ownership as send. The delivery itself is not owned by the bridge and has to outlive it.
void GuiBridge::broadcast(std::unique_ptr<ViewRequest> view)
{
    m_delivery->broadcastViewRequest(*view);
}
