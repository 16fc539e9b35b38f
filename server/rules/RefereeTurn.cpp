// The Referee's side of the turn: the ways into a phase and the delivery of every action of the
// turn to the current phase.

#include "server/rules/Referee.h"

#include "foundation/ids/bad_id.h"
#include "server/rules/TurnEvents.h"
#include "server/rules/TurnSequence.h"


// Builds the event from references to the caller's own objects, so nothing is copied and the phase
// writes straight into the caller's response. The event is a temporary that is gone when this call
// returns, so a phase must not keep a pointer to it. The parts must come in the order of the
// event's constructor: player, request, response, leaving out those the event does not carry. With
// no parts it builds the empty start events.
template <typename Event, typename... Parts>
void Referee::deliver(Parts&... parts)
{
    // The phase's reaction is the whole outcome: the response carries it back.
    m_sequence->deliver(Event(parts...));
}

// Turns an action id into the type of its start event, since the turn sequence is driven by event
// types and not by ids. An id outside the seven phases throws bad_id with nothing delivered. A new
// phase needs a branch here as well as its own event.
void Referee::start(const ActionId& action)
{
    if (action == ActionId::RESEARCH)
        deliver<StartResearchEvent>();
    else if (action == ActionId::PURCHASE)
        deliver<StartPurchaseEvent>();
    else if (action == ActionId::COMBAT_MOVEMENT)
        deliver<StartCombatMovementEvent>();
    else if (action == ActionId::RESOLVE_COMBAT)
        deliver<StartResolveCombatEvent>();
    else if (action == ActionId::NON_COMBAT_MOVEMENT)
        deliver<StartNonCombatMovementEvent>();
    else if (action == ActionId::PLACE_UNITS)
        deliver<StartPlaceUnitsEvent>();
    else if (action == ActionId::COLLECT_INCOME)
        deliver<StartCollectIncomeEvent>();
    else
        throw bad_id(ActionId::NAME);
}

// Takes a reference, so there is no way to pass null on purpose, but hands on the address: the
// listener has to stay alive for as long as the sequence may report to it.
void Referee::setGameOverListener(GameOverListener& listener)
{
    m_sequence->setGameOverListener(&listener);
}

// The pattern for the handlers below: no rule is checked here, the current phase decides and fills
// in the response. The player stays unnamed where the event has no room for one, so the phase
// cannot tell from such an event who sent it.
void Referee::abortMove(GamePlayer&, const AbortMoveRequest& request, AbortMoveResponse& response)
{
    deliver<AbortMoveEvent>(request, response);
}

void Referee::beginBattle(GamePlayer&, const BeginBattleRequest& request, BeginBattleResponse& response)
{
    deliver<BeginBattleEvent>(request, response);
}

void Referee::beginMove(GamePlayer&, const BeginMoveRequest& request, BeginMoveResponse& response)
{
    deliver<BeginMoveEvent>(request, response);
}

// Passes the player on, unlike beginMove, because the event is a PlayerRequestEvent: players other
// than the one whose turn it is may send it, and the phase needs to know which one did.
void Referee::beginWithdraw(GamePlayer& player, const BeginWithdrawRequest& request,
                            BeginWithdrawResponse& response)
{
    deliver<BeginWithdrawEvent>(player, request, response);
}

void Referee::buyUnit(GamePlayer&, const BuyUnitRequest& request, BuyUnitResponse& response)
{
    deliver<BuyUnitEvent>(request, response);
}

void Referee::changeMoveSize(GamePlayer&, const ChangeMoveSizeRequest& request, ChangeMoveSizeResponse& response)
{
    deliver<ChangeMoveSizeEvent>(request, response);
}

void Referee::deployUnit(GamePlayer&, const DeployUnitRequest& request, DeployUnitResponse& response)
{
    deliver<DeployUnitEvent>(request, response);
}

// Neither player nor request reaches the phase; the event holds just the response. Data added to
// EndActionRequest would be lost here unless the event changed its shape too.
void Referee::endAction(GamePlayer&, const EndActionRequest&, EndActionResponse& response)
{
    deliver<EndActionEvent>(response);
}

void Referee::endBattle(GamePlayer&, const EndBattleRequest& request, EndBattleResponse& response)
{
    deliver<EndBattleEvent>(request, response);
}

void Referee::endMove(GamePlayer&, const EndMoveRequest& request, EndMoveResponse& response)
{
    deliver<EndMoveEvent>(request, response);
}

void Referee::endWithdraw(GamePlayer& player, const EndWithdrawRequest& request, EndWithdrawResponse& response)
{
    deliver<EndWithdrawEvent>(player, request, response);
}

// The attacker's side goes without the player and the defender's side, in fireDefender, with it.
// The kill and resurrect pairs are split in the same way.
void Referee::fireAttacker(GamePlayer&, const FireAttackerRequest& request, FireAttackerResponse& response)
{
    deliver<FireAttackerEvent>(request, response);
}

void Referee::fireDefender(GamePlayer& player, const FireDefenderRequest& request, FireDefenderResponse& response)
{
    deliver<FireDefenderEvent>(player, request, response);
}

void Referee::getAttackers(GamePlayer&, const GetAttackersRequest& request, GetAttackersResponse& response)
{
    deliver<GetAttackersEvent>(request, response);
}

// A question, yet it carries the player, so the phase can shape the answer to the one who asks.
// getAttackers and getDefenders leave the player out.
void Referee::getBattleState(GamePlayer& player, const GetBattleStateRequest& request,
                             GetBattleStateResponse& response)
{
    deliver<GetBattleStateEvent>(player, request, response);
}

void Referee::getDefenders(GamePlayer&, const GetDefendersRequest& request, GetDefendersResponse& response)
{
    deliver<GetDefendersEvent>(request, response);
}

// Questions take the same road as actions, so the answer comes from the phase that is current when
// the request is handled.
void Referee::getMoveableState(GamePlayer&, const GetMoveableStateRequest& request,
                               GetMoveableStateResponse& response)
{
    deliver<GetMoveableStateEvent>(request, response);
}

void Referee::getMoveableUnits(GamePlayer&, const GetMoveableUnitsRequest& request,
                               GetMoveableUnitsResponse& response)
{
    deliver<GetMoveableUnitsEvent>(request, response);
}

// Like endAction, delivers the response alone; the request has nothing the phase gets to see.
void Referee::getPurchasedUnits(GamePlayer&, const GetPurchasedUnitsRequest&, GetPurchasedUnitsResponse& response)
{
    deliver<GetPurchasedUnitsEvent>(response);
}

void Referee::killAttacker(GamePlayer&, const KillAttackerRequest& request, KillAttackerResponse& response)
{
    deliver<KillAttackerEvent>(request, response);
}

void Referee::killDefender(GamePlayer& player, const KillDefenderRequest& request, KillDefenderResponse& response)
{
    deliver<KillDefenderEvent>(player, request, response);
}

void Referee::ladeToMove(GamePlayer&, const LadeToMoveRequest& request, LadeToMoveResponse& response)
{
    deliver<LadeToMoveEvent>(request, response);
}

void Referee::ladeToUnit(GamePlayer&, const LadeToUnitRequest& request, LadeToUnitResponse& response)
{
    deliver<LadeToUnitEvent>(request, response);
}

void Referee::ladeUnitFrom(GamePlayer&, const LadeUnitFromRequest& request, LadeUnitFromResponse& response)
{
    deliver<LadeUnitFromEvent>(request, response);
}

void Referee::moveToTerritory(GamePlayer&, const MoveToTerritoryRequest& request,
                              MoveToTerritoryResponse& response)
{
    deliver<MoveToTerritoryEvent>(request, response);
}

void Referee::moveToUnit(GamePlayer&, const MoveToUnitRequest& request, MoveToUnitResponse& response)
{
    deliver<MoveToUnitEvent>(request, response);
}

void Referee::recallUnit(GamePlayer&, const RecallUnitRequest& request, RecallUnitResponse& response)
{
    deliver<RecallUnitEvent>(request, response);
}

// Carries the player, as do withdrawUnit, removeCasualties and removeWithdrawals; recallUnit,
// which belongs to a different event shape, does not.
void Referee::reinstateUnit(GamePlayer& player, const ReinstateUnitRequest& request,
                            ReinstateUnitResponse& response)
{
    deliver<ReinstateUnitEvent>(player, request, response);
}

void Referee::removeCasualties(GamePlayer& player, const RemoveCasualtiesRequest& request,
                               RemoveCasualtiesResponse& response)
{
    deliver<RemoveCasualtiesEvent>(player, request, response);
}

void Referee::removeWithdrawals(GamePlayer& player, const RemoveWithdrawalsRequest& request,
                                RemoveWithdrawalsResponse& response)
{
    deliver<RemoveWithdrawalsEvent>(player, request, response);
}

void Referee::resurrectAttacker(GamePlayer&, const ResurrectAttackerRequest& request,
                                ResurrectAttackerResponse& response)
{
    deliver<ResurrectAttackerEvent>(request, response);
}

void Referee::resurrectDefender(GamePlayer& player, const ResurrectDefenderRequest& request,
                                ResurrectDefenderResponse& response)
{
    deliver<ResurrectDefenderEvent>(player, request, response);
}

// Saving also goes through the current phase instead of straight to the model, so the phase has
// its say in how the request is answered.
void Referee::saveGame(GamePlayer&, const SaveGameRequest& request, SaveGameResponse& response)
{
    deliver<SaveGameEvent>(request, response);
}

void Referee::sellUnit(GamePlayer&, const SellUnitRequest& request, SellUnitResponse& response)
{
    deliver<SellUnitEvent>(request, response);
}

void Referee::setInvestment(GamePlayer&, const SetInvestmentRequest& request, SetInvestmentResponse& response)
{
    deliver<SetInvestmentEvent>(request, response);
}

// Swapping request and response in such a call would not compile, because the event's constructor
// takes them as different types.
void Referee::unladeToTerritory(GamePlayer&, const UnladeToTerritoryRequest& request,
                                UnladeToTerritoryResponse& response)
{
    deliver<UnladeToTerritoryEvent>(request, response);
}

void Referee::withdrawUnit(GamePlayer& player, const WithdrawUnitRequest& request, WithdrawUnitResponse& response)
{
    deliver<WithdrawUnitEvent>(player, request, response);
}
