/*
 * Gives the turn's state machine one distinct event type per player action and per way into a
 * phase, so that a phase can choose its reaction by type. Three templates build on one another,
 * adding first the response, then the request, then the player; two macros stamp out the concrete
 * events from them. Referee::deliver creates an event, hands it to the turn sequence and drops it,
 * and the answer travels back through the response reference inside it. The start events are made
 * by Referee::start and hold no data.
 */
#pragma once

#include "server/requests/TurnRequestsFwd.h"

#include <boost/statechart/event.hpp>

// A declaration is enough, since the events hold just a reference to the player.
class GamePlayer;

// The events of the turn: one per kind of player action, delivered to the current phase while
// the request is handled. They refer to the request's objects, which outlive the delivery only.

// An action that carries its response alone.
template <typename Event, typename Response>
class ResponseEvent : public boost::statechart::event<Event> {
public:
    explicit ResponseEvent(Response& response) : m_response(response) {}
    // Const, yet it returns a writable response: Statechart passes events to reactions as const,
    // and the reaction still has to fill in the answer.
    Response& response() const { return m_response; }

private:
    Response& m_response;
};

// An action with its request and response.
template <typename Event, typename Request, typename Response>
class RequestEvent : public ResponseEvent<Event, Response> {
public:
    RequestEvent(const Request& request, Response& response)
        : ResponseEvent<Event, Response>(response), m_request(request)
    {
    }
    // Read-only, unlike the response: a phase can look at the request but not alter it.
    const Request& request() const { return m_request; }

private:
    const Request& m_request;
};

// An action that any player of a started game may send, with the player who sent it.
template <typename Event, typename Request, typename Response>
class PlayerRequestEvent : public RequestEvent<Event, Request, Response> {
public:
    // The player comes first, matching the order in which Referee's handlers pass their parts to
    // deliver.
    PlayerRequestEvent(GamePlayer& player, const Request& request, Response& response)
        : RequestEvent<Event, Request, Response>(request, response), m_player(player)
    {
    }
    GamePlayer& player() const { return m_player; }

private:
    GamePlayer& m_player;
};

// NAME is handed to its own base because Statechart's event template needs the final type to tell
// events apart. The using line inherits the constructor.
#define ZEL_RESPONSE_EVENT(NAME, RESPONSE)                                                       \
    class NAME : public ResponseEvent<NAME, RESPONSE> {                                          \
    public:                                                                                      \
        using ResponseEvent::ResponseEvent;                                                      \
    }
// KIND is pasted into three names: BuyUnit gives BuyUnitEvent, built on BuyUnitRequest and
// BuyUnitResponse. Both must be declared beforehand.
#define ZEL_REQUEST_EVENT(SHAPE, KIND)                                                           \
    class KIND##Event : public SHAPE<KIND##Event, KIND##Request, KIND##Response> {              \
    public:                                                                                      \
        using SHAPE::SHAPE;                                                                      \
    }

ZEL_RESPONSE_EVENT(EndActionEvent, EndActionResponse);
ZEL_RESPONSE_EVENT(GetPurchasedUnitsEvent, GetPurchasedUnitsResponse);

// The shape fixes the constructor's parameters, so moving a kind between this group and the next
// means changing its handler in Referee as well, or the build fails.
ZEL_REQUEST_EVENT(PlayerRequestEvent, BeginWithdraw);
ZEL_REQUEST_EVENT(PlayerRequestEvent, EndWithdraw);
ZEL_REQUEST_EVENT(PlayerRequestEvent, FireDefender);
ZEL_REQUEST_EVENT(PlayerRequestEvent, GetBattleState);
ZEL_REQUEST_EVENT(PlayerRequestEvent, KillDefender);
ZEL_REQUEST_EVENT(PlayerRequestEvent, ReinstateUnit);
ZEL_REQUEST_EVENT(PlayerRequestEvent, RemoveCasualties);
ZEL_REQUEST_EVENT(PlayerRequestEvent, RemoveWithdrawals);
ZEL_REQUEST_EVENT(PlayerRequestEvent, ResurrectDefender);
ZEL_REQUEST_EVENT(PlayerRequestEvent, WithdrawUnit);

ZEL_REQUEST_EVENT(RequestEvent, AbortMove);
ZEL_REQUEST_EVENT(RequestEvent, BeginBattle);
ZEL_REQUEST_EVENT(RequestEvent, BeginMove);
ZEL_REQUEST_EVENT(RequestEvent, BuyUnit);
ZEL_REQUEST_EVENT(RequestEvent, ChangeMoveSize);
ZEL_REQUEST_EVENT(RequestEvent, DeployUnit);
ZEL_REQUEST_EVENT(RequestEvent, EndBattle);
ZEL_REQUEST_EVENT(RequestEvent, EndMove);
ZEL_REQUEST_EVENT(RequestEvent, FireAttacker);
ZEL_REQUEST_EVENT(RequestEvent, GetAttackers);
ZEL_REQUEST_EVENT(RequestEvent, GetDefenders);
ZEL_REQUEST_EVENT(RequestEvent, GetMoveableState);
ZEL_REQUEST_EVENT(RequestEvent, GetMoveableUnits);
ZEL_REQUEST_EVENT(RequestEvent, KillAttacker);
ZEL_REQUEST_EVENT(RequestEvent, LadeToMove);
ZEL_REQUEST_EVENT(RequestEvent, LadeToUnit);
ZEL_REQUEST_EVENT(RequestEvent, LadeUnitFrom);
ZEL_REQUEST_EVENT(RequestEvent, MoveToTerritory);
ZEL_REQUEST_EVENT(RequestEvent, MoveToUnit);
ZEL_REQUEST_EVENT(RequestEvent, RecallUnit);
ZEL_REQUEST_EVENT(RequestEvent, ResurrectAttacker);
ZEL_REQUEST_EVENT(RequestEvent, SaveGame);
ZEL_REQUEST_EVENT(RequestEvent, SellUnit);
ZEL_REQUEST_EVENT(RequestEvent, SetInvestment);
ZEL_REQUEST_EVENT(RequestEvent, UnladeToTerritory);

#undef ZEL_REQUEST_EVENT
#undef ZEL_RESPONSE_EVENT

// The ways in: each enters its phase from the start state and carries nothing.
class StartResearchEvent : public boost::statechart::event<StartResearchEvent> {};
// Empty but still a type of its own: the type is the whole message.
class StartPurchaseEvent : public boost::statechart::event<StartPurchaseEvent> {};
class StartCombatMovementEvent : public boost::statechart::event<StartCombatMovementEvent> {};
class StartResolveCombatEvent : public boost::statechart::event<StartResolveCombatEvent> {};
class StartNonCombatMovementEvent : public boost::statechart::event<StartNonCombatMovementEvent> {};
class StartPlaceUnitsEvent : public boost::statechart::event<StartPlaceUnitsEvent> {};
class StartCollectIncomeEvent : public boost::statechart::event<StartCollectIncomeEvent> {};
