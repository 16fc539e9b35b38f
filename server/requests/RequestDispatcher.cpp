/*
 * Routes a request id to the matching game master operation and writes its response. The
 * constructor fills a table from id to an instance of handle, one for each operation; dispatch
 * looks the id up and calls that instance. handle creates the typed request and response, checks
 * the sender, and lets carryOut read the body and run the operation. carryOut turns exceptions
 * into a bool, from which handle decides whether the filled response or a fresh one is written.
 */
#include "server/requests/RequestDispatcher.h"

#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/ids/bad_id.h"
#include "server/core/GamePlayer.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/BeginWithdrawResponse.h"
#include "server/requests/BroadcastChatRequest.h"
#include "server/requests/BroadcastChatResponse.h"
#include "server/requests/BuyUnitRequest.h"
#include "server/requests/BuyUnitResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/CloseGameRequest.h"
#include "server/requests/CloseGameResponse.h"
#include "server/requests/ConnectRequest.h"
#include "server/requests/ConnectResponse.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/DisconnectRequest.h"
#include "server/requests/DisconnectResponse.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/EndWithdrawRequest.h"
#include "server/requests/EndWithdrawResponse.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/GameMasterOperations.h"
#include "server/requests/GetAttackersRequest.h"
#include "server/requests/GetAttackersResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"
#include "server/requests/GetDefendersRequest.h"
#include "server/requests/GetDefendersResponse.h"
#include "server/requests/GetGameMapRequest.h"
#include "server/requests/GetGameMapResponse.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/GetUnitCostRequest.h"
#include "server/requests/GetUnitCostResponse.h"
#include "server/requests/JoinGameRequest.h"
#include "server/requests/JoinGameResponse.h"
#include "server/requests/KillAttackerRequest.h"
#include "server/requests/KillAttackerResponse.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/LadeToMoveRequest.h"
#include "server/requests/LadeToMoveResponse.h"
#include "server/requests/LadeToUnitRequest.h"
#include "server/requests/LadeToUnitResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/LeaveGameRequest.h"
#include "server/requests/LeaveGameResponse.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/NewGameRequest.h"
#include "server/requests/NewGameResponse.h"
#include "server/requests/OpenGameRequest.h"
#include "server/requests/OpenGameResponse.h"
#include "server/requests/QuitGameRequest.h"
#include "server/requests/QuitGameResponse.h"
#include "server/requests/RecallUnitRequest.h"
#include "server/requests/RecallUnitResponse.h"
#include "server/requests/ReinstateUnitRequest.h"
#include "server/requests/ReinstateUnitResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/RemoveWithdrawalsRequest.h"
#include "server/requests/RemoveWithdrawalsResponse.h"
#include "server/requests/ResurrectAttackerRequest.h"
#include "server/requests/ResurrectAttackerResponse.h"
#include "server/requests/ResurrectDefenderRequest.h"
#include "server/requests/ResurrectDefenderResponse.h"
#include "server/requests/SaveGameRequest.h"
#include "server/requests/SaveGameResponse.h"
#include "server/requests/ScrollMapRequest.h"
#include "server/requests/ScrollMapResponse.h"
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/requests/ShowSummaryRequest.h"
#include "server/requests/ShowSummaryResponse.h"
#include "server/requests/SurrenderRequest.h"
#include "server/requests/SurrenderResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"

namespace {

// The request and response types of a GameMaster operation.
template <typename Operation>
struct OperationTypes;

// Takes the request and response types out of an operation's signature, so the table below need
// not name them. The general template has no definition: an operation with another shape, such as
// a different return type or a const member function, fails to compile instead of being registered
// wrongly.
template <typename Request, typename Response>
struct OperationTypes<void (GameMasterOperations::*)(GamePlayer*, const Request&, Response&)> {
    using RequestType = Request;
    using ResponseType = Response;
};

} // namespace

// Each id is paired with its operation by hand, and the compiler checks only that the operation
// has the right shape. Pairing an id with the wrong operation would still compile, and the body
// would then be read as the wrong request type. A new operation needs a line here, or dispatch
// will not find its id.
RequestDispatcher::RequestDispatcher(GameMasterOperations& gameMaster)
    : m_gameMaster(gameMaster)
{
    addHandler<&GameMasterOperations::beginMove>(GameMasterRequestId::BEGIN_MOVE);
    addHandler<&GameMasterOperations::endMove>(GameMasterRequestId::END_MOVE);
    addHandler<&GameMasterOperations::abortMove>(GameMasterRequestId::ABORT_MOVE);
    addHandler<&GameMasterOperations::showSummary>(GameMasterRequestId::SHOW_SUMMARY);
    addHandler<&GameMasterOperations::beginBattle>(GameMasterRequestId::BEGIN_BATTLE);
    addHandler<&GameMasterOperations::endBattle>(GameMasterRequestId::END_BATTLE);
    addHandler<&GameMasterOperations::fireAttacker>(GameMasterRequestId::FIRE_ATTACKER);
    addHandler<&GameMasterOperations::killAttacker>(GameMasterRequestId::KILL_ATTACKER);
    addHandler<&GameMasterOperations::resurrectAttacker>(GameMasterRequestId::RESURRECT_ATTACKER);
    addHandler<&GameMasterOperations::fireDefender>(GameMasterRequestId::FIRE_DEFENDER);
    addHandler<&GameMasterOperations::killDefender>(GameMasterRequestId::KILL_DEFENDER);
    addHandler<&GameMasterOperations::resurrectDefender>(GameMasterRequestId::RESURRECT_DEFENDER);
    addHandler<&GameMasterOperations::removeCasualties>(GameMasterRequestId::REMOVE_CASUALTIES);
    addHandler<&GameMasterOperations::surrender>(GameMasterRequestId::SURRENDER);
    addHandler<&GameMasterOperations::endAction>(GameMasterRequestId::END_ACTION);
    addHandler<&GameMasterOperations::newGame>(GameMasterRequestId::NEW_GAME);
    addHandler<&GameMasterOperations::openGame>(GameMasterRequestId::OPEN_GAME);
    addHandler<&GameMasterOperations::saveGame>(GameMasterRequestId::SAVE_GAME);
    addHandler<&GameMasterOperations::closeGame>(GameMasterRequestId::CLOSE_GAME);
    addHandler<&GameMasterOperations::quitGame>(GameMasterRequestId::QUIT_GAME);
    addHandler<&GameMasterOperations::scrollMap>(GameMasterRequestId::SCROLL_MAP);
    addHandler<&GameMasterOperations::getPurchasedUnits>(GameMasterRequestId::GET_PURCHASED_UNITS);
    addHandler<&GameMasterOperations::withdrawUnit>(GameMasterRequestId::WITHDRAW_UNIT);
    addHandler<&GameMasterOperations::reinstateUnit>(GameMasterRequestId::REINSTATE_UNIT);
    addHandler<&GameMasterOperations::removeWithdrawals>(GameMasterRequestId::REMOVE_WITHDRAWALS);
    addHandler<&GameMasterOperations::beginWithdraw>(GameMasterRequestId::BEGIN_WITHDRAW);
    addHandler<&GameMasterOperations::endWithdraw>(GameMasterRequestId::END_WITHDRAW);
    addHandler<&GameMasterOperations::getAttackers>(GameMasterRequestId::GET_ATTACKERS);
    addHandler<&GameMasterOperations::getDefenders>(GameMasterRequestId::GET_DEFENDERS);
    addHandler<&GameMasterOperations::ladeToUnit>(GameMasterRequestId::LADE_TO_UNIT);
    addHandler<&GameMasterOperations::ladeToMove>(GameMasterRequestId::LADE_TO_MOVE);
    addHandler<&GameMasterOperations::getMoveableState>(GameMasterRequestId::GET_MOVEABLE_STATE);
    addHandler<&GameMasterOperations::moveToTerritory>(GameMasterRequestId::MOVE_TO_TERRITORY);
    addHandler<&GameMasterOperations::moveToUnit>(GameMasterRequestId::MOVE_TO_UNIT);
    addHandler<&GameMasterOperations::buyUnit>(GameMasterRequestId::BUY_UNIT);
    addHandler<&GameMasterOperations::sellUnit>(GameMasterRequestId::SELL_UNIT);
    addHandler<&GameMasterOperations::deployUnit>(GameMasterRequestId::DEPLOY_UNIT);
    addHandler<&GameMasterOperations::recallUnit>(GameMasterRequestId::RECALL_UNIT);
    addHandler<&GameMasterOperations::getUnitCost>(GameMasterRequestId::GET_UNIT_COST);
    addHandler<&GameMasterOperations::ladeUnitFrom>(GameMasterRequestId::LADE_UNIT_FROM);
    addHandler<&GameMasterOperations::unladeToTerritory>(GameMasterRequestId::UNLADE_TO_TERRITORY);
    addHandler<&GameMasterOperations::joinGame>(GameMasterRequestId::JOIN_GAME);
    addHandler<&GameMasterOperations::leaveGame>(GameMasterRequestId::LEAVE_GAME);
    // Connecting is the one operation registered with ANYONE. With the connection check in place,
    // a player who is not yet connected could never become so.
    addHandler<&GameMasterOperations::connect, Sender::ANYONE>(GameMasterRequestId::CONNECT);
    addHandler<&GameMasterOperations::disconnect>(GameMasterRequestId::DISCONNECT);
    addHandler<&GameMasterOperations::getBattleState>(GameMasterRequestId::GET_BATTLE_STATE);
    addHandler<&GameMasterOperations::setInvestment>(GameMasterRequestId::SET_INVESTMENT);
    addHandler<&GameMasterOperations::getMoveableUnits>(GameMasterRequestId::GET_MOVEABLE_UNITS);
    addHandler<&GameMasterOperations::broadcastChat>(GameMasterRequestId::BROADCAST_CHAT);
    addHandler<&GameMasterOperations::changeMoveSize>(GameMasterRequestId::CHANGE_MOVE_SIZE);
    addHandler<&GameMasterOperations::getGameMap>(GameMasterRequestId::GET_GAME_MAP);
}

// Instantiates handle for one operation and stores its address. Every instance has the same
// signature whatever its request and response types, which is what lets a single table hold them
// all. The operation must not be overloaded, since its type is deduced from the bare member
// pointer.
template <auto OPERATION, RequestDispatcher::Sender SENDER>
void RequestDispatcher::addHandler(const GameMasterRequestId& id)
{
    m_handlers.emplace(id, &RequestDispatcher::handle<OPERATION, SENDER>);
}

// The reader is passed on untouched, so the body is still unread when handle gets it.
void RequestDispatcher::dispatch(const GameMasterRequestId& id, GamePlayer* sender, XmlReader& reader,
                                 XmlWriter& writer)
{
    const auto entry = m_handlers.find(id);
    // An id without an entry is passed over silently: no body is read, no operation runs and
    // nothing goes to the writer. The caller gets no sign of this from the return type, which is
    // void.
    if (entry != m_handlers.end())
        (this->*entry->second)(sender, reader, writer);
}

// A player that has not connected gets its response as constructed: its body is not even read.
// After a failure the response goes out as constructed too, so a request that failed half way is
// never answered as accepted.
template <auto OPERATION, RequestDispatcher::Sender SENDER>
void RequestDispatcher::handle(GamePlayer* sender, XmlReader& reader, XmlWriter& writer)
{
    using Types = OperationTypes<decltype(OPERATION)>;
    // Both objects are created anew for each call, so no values carry over from an earlier
    // request. The response's constructor sets what a refused player will see.
    typename Types::RequestType request;
    typename Types::ResponseType response;
    // The order matters: for ANYONE the left side is already true and sender is not dereferenced
    // here. For other operations sender must not be null. When the check fails, the operation is
    // skipped along with the body.
    if (SENDER == Sender::ANYONE || sender->isConnected()) {
        // The lambdas capture by reference, which holds because carryOut calls them before it
        // returns and does not keep them. They hide the request and response types, so carryOut
        // needs no template and its exception rules stand in one place for all operations.
        const bool done = carryOut(
            reader, [&] { reader.read(request); }, [&] { (m_gameMaster.*OPERATION)(sender, request, response); });
        // The operation may have filled in part of the response before it threw, for example some
        // items of a list. Assigning a new object drops them all. Only the response is reset here;
        // nothing the operation did to the game is undone.
        if (!done)
            response = typename Types::ResponseType();
    }
    // Stands outside the check, so the refused, failed and successful paths all write exactly one
    // response.
    writer.write(response);
}

// Runs the read step and then the operation, and returns true only if neither throws. The
// operation does not run after a failed read. The two steps have separate try blocks because their
// failures have different consequences for the session.
bool RequestDispatcher::carryOut(XmlReader& reader, const std::function<void()>& read,
                                 const std::function<void()>& operation)
{
    try {
        // A request without a body is not an error: reading is skipped and the operation runs with
        // the request as constructed. A JoinGameRequest without a body, for instance, arrives with
        // a nation count of 0.
        if (reader.hasNext())
            read();
    } catch (...) {
        // Whatever the read throws ends here, even a bad_id, and the session stays open because
        // the operation has not started. Sharing one try block with the operation would let a
        // malformed body close the session.
        return false;
    }
    try {
        operation();
    } catch (const bad_id&) {
        // A bad_id from the operation counts as a plain refusal: this request fails, but the
        // session goes on. This handler has to stand before the catch-all, which must come last.
        return false;
    } catch (...) {
        // Any other exception from the operation closes the session before the failure is
        // reported. The sender still gets an answer, since handle writes the fresh response
        // afterwards.
        m_gameMaster.closeSession();
        return false;
    }
    // True means that nothing was thrown, not that the request was accepted: an operation can
    // refuse through the response it fills in, and handle then writes that response unchanged.
    return true;
}
