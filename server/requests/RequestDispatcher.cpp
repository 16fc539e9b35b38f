#include "server/requests/RequestDispatcher.h"

#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "foundation/bad_id.h"
#include "server/core/GameMaster.h"
#include "server/core/GamePlayer.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/ShowSummaryRequest.h"
#include "server/requests/ShowSummaryResponse.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/KillAttackerRequest.h"
#include "server/requests/KillAttackerResponse.h"
#include "server/requests/ResurrectAttackerRequest.h"
#include "server/requests/ResurrectAttackerResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/ResurrectDefenderRequest.h"
#include "server/requests/ResurrectDefenderResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/SurrenderRequest.h"
#include "server/requests/SurrenderResponse.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/NewGameRequest.h"
#include "server/requests/NewGameResponse.h"
#include "server/requests/OpenGameRequest.h"
#include "server/requests/OpenGameResponse.h"
#include "server/requests/SaveGameRequest.h"
#include "server/requests/SaveGameResponse.h"
#include "server/requests/CloseGameRequest.h"
#include "server/requests/CloseGameResponse.h"
#include "server/requests/QuitGameRequest.h"
#include "server/requests/QuitGameResponse.h"
#include "server/requests/ScrollMapRequest.h"
#include "server/requests/ScrollMapResponse.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"
#include "server/requests/ReinstateUnitRequest.h"
#include "server/requests/ReinstateUnitResponse.h"
#include "server/requests/RemoveWithdrawalsRequest.h"
#include "server/requests/RemoveWithdrawalsResponse.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/BeginWithdrawResponse.h"
#include "server/requests/EndWithdrawRequest.h"
#include "server/requests/EndWithdrawResponse.h"
#include "server/requests/GetAttackersRequest.h"
#include "server/requests/GetAttackersResponse.h"
#include "server/requests/GetDefendersRequest.h"
#include "server/requests/GetDefendersResponse.h"
#include "server/requests/LadeToUnitRequest.h"
#include "server/requests/LadeToUnitResponse.h"
#include "server/requests/LadeToMoveRequest.h"
#include "server/requests/LadeToMoveResponse.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/BuyUnitRequest.h"
#include "server/requests/BuyUnitResponse.h"
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/RecallUnitRequest.h"
#include "server/requests/RecallUnitResponse.h"
#include "server/requests/GetUnitCostRequest.h"
#include "server/requests/GetUnitCostResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/JoinGameRequest.h"
#include "server/requests/JoinGameResponse.h"
#include "server/requests/LeaveGameRequest.h"
#include "server/requests/LeaveGameResponse.h"
#include "server/requests/ConnectRequest.h"
#include "server/requests/ConnectResponse.h"
#include "server/requests/DisconnectRequest.h"
#include "server/requests/DisconnectResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/BroadcastChatRequest.h"
#include "server/requests/BroadcastChatResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/GetGameMapRequest.h"
#include "server/requests/GetGameMapResponse.h"
namespace {

// The request and response types of a GameMaster operation.
template <typename Operation>
struct OperationTypes;

template <typename Request, typename Response>
struct OperationTypes<void (GameMaster::*)(GamePlayer*, const Request&, Response&)> {
    using RequestType = Request;
    using ResponseType = Response;
};

} // namespace

RequestDispatcher::RequestDispatcher(GameMaster& gameMaster)
    : m_gameMaster(gameMaster)
{
    addHandler(GameMasterRequestId::BEGIN_MOVE, &RequestDispatcher::handle<&GameMaster::beginMove>);
    addHandler(GameMasterRequestId::END_MOVE, &RequestDispatcher::handle<&GameMaster::endMove>);
    addHandler(GameMasterRequestId::ABORT_MOVE, &RequestDispatcher::handle<&GameMaster::abortMove>);
    addHandler(GameMasterRequestId::SHOW_SUMMARY, &RequestDispatcher::handle<&GameMaster::showSummary>);
    addHandler(GameMasterRequestId::BEGIN_BATTLE, &RequestDispatcher::handle<&GameMaster::beginBattle>);
    addHandler(GameMasterRequestId::END_BATTLE, &RequestDispatcher::handle<&GameMaster::endBattle>);
    addHandler(GameMasterRequestId::FIRE_ATTACKER, &RequestDispatcher::handle<&GameMaster::fireAttacker>);
    addHandler(GameMasterRequestId::KILL_ATTACKER, &RequestDispatcher::handle<&GameMaster::killAttacker>);
    addHandler(GameMasterRequestId::RESURRECT_ATTACKER, &RequestDispatcher::handle<&GameMaster::resurrectAttacker>);
    addHandler(GameMasterRequestId::FIRE_DEFENDER, &RequestDispatcher::handle<&GameMaster::fireDefender>);
    addHandler(GameMasterRequestId::KILL_DEFENDER, &RequestDispatcher::handle<&GameMaster::killDefender>);
    addHandler(GameMasterRequestId::RESURRECT_DEFENDER, &RequestDispatcher::handle<&GameMaster::resurrectDefender>);
    addHandler(GameMasterRequestId::REMOVE_CASUALTIES, &RequestDispatcher::handle<&GameMaster::removeCasualties>);
    addHandler(GameMasterRequestId::SURRENDER, &RequestDispatcher::handle<&GameMaster::surrender>);
    addHandler(GameMasterRequestId::END_ACTION, &RequestDispatcher::handle<&GameMaster::endAction>);
    addHandler(GameMasterRequestId::NEW_GAME, &RequestDispatcher::handle<&GameMaster::newGame>);
    addHandler(GameMasterRequestId::OPEN_GAME, &RequestDispatcher::handle<&GameMaster::openGame>);
    addHandler(GameMasterRequestId::SAVE_GAME, &RequestDispatcher::handle<&GameMaster::saveGame>);
    addHandler(GameMasterRequestId::CLOSE_GAME, &RequestDispatcher::handle<&GameMaster::closeGame>);
    addHandler(GameMasterRequestId::QUIT_GAME, &RequestDispatcher::handle<&GameMaster::quitGame>);
    addHandler(GameMasterRequestId::SCROLL_MAP, &RequestDispatcher::handle<&GameMaster::scrollMap>);
    addHandler(GameMasterRequestId::GET_PURCHASED_UNITS, &RequestDispatcher::handle<&GameMaster::getPurchasedUnits>);
    addHandler(GameMasterRequestId::WITHDRAW_UNIT, &RequestDispatcher::handle<&GameMaster::withdrawUnit>);
    addHandler(GameMasterRequestId::REINSTATE_UNIT, &RequestDispatcher::handle<&GameMaster::reinstateUnit>);
    addHandler(GameMasterRequestId::REMOVE_WITHDRAWALS, &RequestDispatcher::handle<&GameMaster::removeWithdrawals>);
    addHandler(GameMasterRequestId::BEGIN_WITHDRAW, &RequestDispatcher::handle<&GameMaster::beginWithdraw>);
    addHandler(GameMasterRequestId::END_WITHDRAW, &RequestDispatcher::handle<&GameMaster::endWithdraw>);
    addHandler(GameMasterRequestId::GET_ATTACKERS, &RequestDispatcher::handle<&GameMaster::getAttackers>);
    addHandler(GameMasterRequestId::GET_DEFENDERS, &RequestDispatcher::handle<&GameMaster::getDefenders>);
    addHandler(GameMasterRequestId::LADE_TO_UNIT, &RequestDispatcher::handle<&GameMaster::ladeToUnit>);
    addHandler(GameMasterRequestId::LADE_TO_MOVE, &RequestDispatcher::handle<&GameMaster::ladeToMove>);
    addHandler(GameMasterRequestId::GET_MOVEABLE_STATE, &RequestDispatcher::handle<&GameMaster::getMoveableState>);
    addHandler(GameMasterRequestId::MOVE_TO_TERRITORY, &RequestDispatcher::handle<&GameMaster::moveToTerritory>);
    addHandler(GameMasterRequestId::MOVE_TO_UNIT, &RequestDispatcher::handle<&GameMaster::moveToUnit>);
    addHandler(GameMasterRequestId::BUY_UNIT, &RequestDispatcher::handle<&GameMaster::buyUnit>);
    addHandler(GameMasterRequestId::SELL_UNIT, &RequestDispatcher::handle<&GameMaster::sellUnit>);
    addHandler(GameMasterRequestId::DEPLOY_UNIT, &RequestDispatcher::handle<&GameMaster::deployUnit>);
    addHandler(GameMasterRequestId::RECALL_UNIT, &RequestDispatcher::handle<&GameMaster::recallUnit>);
    addHandler(GameMasterRequestId::GET_UNIT_COST, &RequestDispatcher::handle<&GameMaster::getUnitCost>);
    addHandler(GameMasterRequestId::LADE_UNIT_FROM, &RequestDispatcher::handle<&GameMaster::ladeUnitFrom>);
    addHandler(GameMasterRequestId::UNLADE_TO_TERRITORY, &RequestDispatcher::handle<&GameMaster::unladeToTerritory>);
    addHandler(GameMasterRequestId::JOIN_GAME, &RequestDispatcher::handle<&GameMaster::joinGame>);
    addHandler(GameMasterRequestId::LEAVE_GAME, &RequestDispatcher::handle<&GameMaster::leaveGame>);
    addHandler(GameMasterRequestId::CONNECT, &RequestDispatcher::handle<&GameMaster::connect, Sender::ANYONE>);
    addHandler(GameMasterRequestId::DISCONNECT, &RequestDispatcher::handle<&GameMaster::disconnect>);
    addHandler(GameMasterRequestId::GET_BATTLE_STATE, &RequestDispatcher::handle<&GameMaster::getBattleState>);
    addHandler(GameMasterRequestId::SET_INVESTMENT, &RequestDispatcher::handle<&GameMaster::setInvestment>);
    addHandler(GameMasterRequestId::GET_MOVEABLE_UNITS, &RequestDispatcher::handle<&GameMaster::getMoveableUnits>);
    addHandler(GameMasterRequestId::BROADCAST_CHAT, &RequestDispatcher::handle<&GameMaster::broadcastChat>);
    addHandler(GameMasterRequestId::CHANGE_MOVE_SIZE, &RequestDispatcher::handle<&GameMaster::changeMoveSize>);
    addHandler(GameMasterRequestId::GET_GAME_MAP, &RequestDispatcher::handle<&GameMaster::getGameMap>);}

RequestDispatcher::~RequestDispatcher()
{
    m_handlers.clear();
}

void RequestDispatcher::addHandler(const GameMasterRequestId& id, Handler handler)
{
    m_handlers.emplace(id, handler);
}

void RequestDispatcher::dispatch(const GameMasterRequestId& id, GamePlayer* sender, XmlReader& reader,
                                 XmlWriter& writer)
{
    const auto entry = m_handlers.find(id);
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
    typename Types::RequestType request;
    typename Types::ResponseType response;
    if (SENDER == Sender::ANYONE || sender->isConnected()) {
        const bool done = carryOut(
            reader, [&] { reader.read(request); }, [&] { (m_gameMaster.*OPERATION)(sender, request, response); });
        if (!done)
            response = typename Types::ResponseType();
    }
    writer.write(response);
}

bool RequestDispatcher::carryOut(XmlReader& reader, const std::function<void()>& read,
                                 const std::function<void()>& operation)
{
    try {
        if (reader.hasNext())
            read();
    } catch (...) {
        return false;
    }
    try {
        operation();
    } catch (const bad_id&) {
        return false;
    } catch (...) {
        m_gameMaster.closeSession();
        return false;
    }
    return true;
}
