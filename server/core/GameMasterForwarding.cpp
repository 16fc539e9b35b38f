/*
 * Passes the requests of a running game on to its session. A request gets through only if its
 * sender is seated and m_session is set; otherwise the method returns without a word and the
 * response stays as the caller made it. Rules of the game, such as whose turn it is, are not
 * tested at this level. Saving differs: with m_saves set, saveGame leaves a ticket with the
 * sender, and saveFinished later offers that ticket to the connected players until one takes it.
 */
#include "server/core/GameMaster.h"

#include "server/core/BackgroundSaves.h"
#include "server/core/GamePlayer.h"
#include "server/core/GameSession.h"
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
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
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
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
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
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"

// Does not count as a handling by itself, so it relies on running inside one, as under serve.
// There a session released during the call outlives it; with the count at zero, releaseSession
// would delete the session while its own method runs.
void GameMaster::beginMove(GamePlayer* sender, const BeginMoveRequest& request, BeginMoveResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->beginMove(sender, request, response);
}

void GameMaster::endMove(GamePlayer* sender, const EndMoveRequest& request, EndMoveResponse& response)
{
    // A sender dropped earlier in the same handling is refused here although it is still in the
    // player list, because dropPlayer clears its connected mark at once.
    if (isSeated(sender) && m_session)
        m_session->endMove(sender, request, response);
}

void GameMaster::abortMove(GamePlayer* sender, const AbortMoveRequest& request, AbortMoveResponse& response)
{
    // After stopGame or closeSession in the same handling m_session is already null, so the
    // request is ignored even if the old session object still exists.
    if (isSeated(sender) && m_session)
        m_session->abortMove(sender, request, response);
}

void GameMaster::showSummary(GamePlayer* sender, const ShowSummaryRequest& request, ShowSummaryResponse& response)
{
    // No mayManage here: a connected sender that has not joined the game reaches the session too,
    // and what it may see is decided there.
    if (isSeated(sender) && m_session)
        m_session->showSummary(sender, request, response);
}

void GameMaster::beginBattle(GamePlayer* sender, const BeginBattleRequest& request, BeginBattleResponse& response)
{
    // The sender is passed along because the session serves several players and has no other way
    // of knowing from this call who asks.
    if (isSeated(sender) && m_session)
        m_session->beginBattle(sender, request, response);
}

// Nothing is caught here: what the session throws passes to the caller, and if it gets as far as
// serve, the sender is dropped.
void GameMaster::endBattle(GamePlayer* sender, const EndBattleRequest& request, EndBattleResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->endBattle(sender, request, response);
}

void GameMaster::fireAttacker(GamePlayer* sender, const FireAttackerRequest& request, FireAttackerResponse& response)
{
    // The session works with the dice handed to it by makeSession, the same ones for each game of
    // this GameMaster.
    if (isSeated(sender) && m_session)
        m_session->fireAttacker(sender, request, response);
}

void GameMaster::killAttacker(GamePlayer* sender, const KillAttackerRequest& request, KillAttackerResponse& response)
{
    // Being a local client gives no advantage here; isLocal counts only where mayManage is asked.
    if (isSeated(sender) && m_session)
        m_session->killAttacker(sender, request, response);
}

void GameMaster::resurrectAttacker(GamePlayer* sender, const ResurrectAttackerRequest& request,
                                   ResurrectAttackerResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->resurrectAttacker(sender, request, response);
}

void GameMaster::fireDefender(GamePlayer* sender, const FireDefenderRequest& request, FireDefenderResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->fireDefender(sender, request, response);
}

void GameMaster::killDefender(GamePlayer* sender, const KillDefenderRequest& request, KillDefenderResponse& response)
{
    // Whether the sender is on the defending side is not tested here; being seated is enough to
    // reach the session.
    if (isSeated(sender) && m_session)
        m_session->killDefender(sender, request, response);
}

void GameMaster::resurrectDefender(GamePlayer* sender, const ResurrectDefenderRequest& request,
                                   ResurrectDefenderResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->resurrectDefender(sender, request, response);
}

void GameMaster::removeCasualties(GamePlayer* sender, const RemoveCasualtiesRequest& request,
                                  RemoveCasualtiesResponse& response)
{
    // Should the call end in gameOver, stopGame empties m_session before control comes back, so
    // nothing may use m_session after this line without testing it again.
    if (isSeated(sender) && m_session)
        m_session->removeCasualties(sender, request, response);
}

void GameMaster::endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response)
{
    // The session is the last thing touched, for the same reason as in removeCasualties: the game
    // may be gone from m_session on return.
    if (isSeated(sender) && m_session)
        m_session->endAction(sender, request, response);
}

// The file is written beside the loop; the response waits for it.
void GameMaster::saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response)
{
    // The test for a session must stand beside mayManage, which answers true when there is no game
    // and would let a null m_session through.
    if (!isSeated(sender) || !m_session || !mayManage(sender))
        return;
    // Without background saves the session does the whole save within the request, and no ticket
    // is left to wait for.
    if (!m_saves) {
        m_session->saveGame(sender, request, response);
        return;
    }
    // The lambda holds request and response by reference, so it may run only while this call
    // lasts; the test of isAccepted below likewise counts on its having run.
    const auto ticket = m_saves->defer([&] { m_session->saveGame(sender, request, response); });
    // Only an accepted save with a ticket is awaited. A refused one, or one that got no ticket,
    // leaves the sender waiting for nothing.
    if (ticket && response.isAccepted())
        sender->awaitSave(*ticket);
}

// A player dropped meanwhile has nothing to hear.
void GameMaster::saveFinished(uint64_t ticket, bool replaced, bool targetExists)
{
    // A copy, because serve may settle and erase a dropped player from m_players, which would
    // invalidate the loop's iterators; its shared pointers also keep the players alive.
    const Players players = m_players;
    // With players A, B and C and a ticket awaited by B, A answers false, B answers true and C is
    // not asked. If nobody takes the ticket, the loop just ends.
    for (const auto& player : players)
        if (player->isConnected()) {
            bool found = false;
            // If completeSave throws, serve drops that player and the assignment never happens:
            // found stays false and the search goes on.
            serve(*player, [&] { found = player->completeSave(ticket, replaced, targetExists); });
            if (found)
                return;
        }
}

void GameMaster::scrollMap(GamePlayer* sender, const ScrollMapRequest& request, ScrollMapResponse& response)
{
    // A game exists by the time mayManage is asked, so it comes down to a local client or a joined
    // player; a remote onlooker is ignored.
    if (isSeated(sender) && m_session && mayManage(sender))
        m_session->scrollMap(sender, request, response);
}

void GameMaster::getPurchasedUnits(GamePlayer* sender, const GetPurchasedUnitsRequest& request,
                                   GetPurchasedUnitsResponse& response)
{
    // An ignored request is not reported as an error: the response simply keeps the contents it
    // came with.
    if (isSeated(sender) && m_session)
        m_session->getPurchasedUnits(sender, request, response);
}

void GameMaster::withdrawUnit(GamePlayer* sender, const WithdrawUnitRequest& request, WithdrawUnitResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->withdrawUnit(sender, request, response);
}

void GameMaster::reinstateUnit(GamePlayer* sender, const ReinstateUnitRequest& request, ReinstateUnitResponse& response)
{
    // As the request is const, the response and the game itself are the only places where the
    // outcome can show.
    if (isSeated(sender) && m_session)
        m_session->reinstateUnit(sender, request, response);
}

void GameMaster::removeWithdrawals(GamePlayer* sender, const RemoveWithdrawalsRequest& request,
                                   RemoveWithdrawalsResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->removeWithdrawals(sender, request, response);
}

void GameMaster::beginWithdraw(GamePlayer* sender, const BeginWithdrawRequest& request, BeginWithdrawResponse& response)
{
    // The seat is checked anew for each request, so a sender dropped between beginWithdraw and
    // endWithdraw cannot finish what it began.
    if (isSeated(sender) && m_session)
        m_session->beginWithdraw(sender, request, response);
}

void GameMaster::endWithdraw(GamePlayer* sender, const EndWithdrawRequest& request, EndWithdrawResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->endWithdraw(sender, request, response);
}

void GameMaster::getAttackers(GamePlayer* sender, const GetAttackersRequest& request, GetAttackersResponse& response)
{
    // A query, yet it takes the same two tests as the requests that change the game.
    if (isSeated(sender) && m_session)
        m_session->getAttackers(sender, request, response);
}

void GameMaster::getDefenders(GamePlayer* sender, const GetDefendersRequest& request, GetDefendersResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->getDefenders(sender, request, response);
}

void GameMaster::ladeToUnit(GamePlayer* sender, const LadeToUnitRequest& request, LadeToUnitResponse& response)
{
    // The order of the tests is of no consequence to the game: neither isSeated nor the look at
    // m_session changes anything.
    if (isSeated(sender) && m_session)
        m_session->ladeToUnit(sender, request, response);
}

void GameMaster::ladeToMove(GamePlayer* sender, const LadeToMoveRequest& request, LadeToMoveResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->ladeToMove(sender, request, response);
}

void GameMaster::getMoveableState(GamePlayer* sender, const GetMoveableStateRequest& request,
                                  GetMoveableStateResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->getMoveableState(sender, request, response);
}

void GameMaster::moveToTerritory(GamePlayer* sender, const MoveToTerritoryRequest& request,
                                 MoveToTerritoryResponse& response)
{
    // Whether the move is allowed is the session's affair; a refusal there and a request ignored
    // here are different outcomes for the response.
    if (isSeated(sender) && m_session)
        m_session->moveToTerritory(sender, request, response);
}

void GameMaster::moveToUnit(GamePlayer* sender, const MoveToUnitRequest& request, MoveToUnitResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->moveToUnit(sender, request, response);
}

void GameMaster::buyUnit(GamePlayer* sender, const BuyUnitRequest& request, BuyUnitResponse& response)
{
    // Only the existence of a game is tested, not isStarted: a session still waiting for players
    // receives this request as well.
    if (isSeated(sender) && m_session)
        m_session->buyUnit(sender, request, response);
}

void GameMaster::sellUnit(GamePlayer* sender, const SellUnitRequest& request, SellUnitResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->sellUnit(sender, request, response);
}

void GameMaster::deployUnit(GamePlayer* sender, const DeployUnitRequest& request, DeployUnitResponse& response)
{
    // The session is used through m_session directly and never kept, so after replaceSession the
    // next request goes to the new game.
    if (isSeated(sender) && m_session)
        m_session->deployUnit(sender, request, response);
}

void GameMaster::recallUnit(GamePlayer* sender, const RecallUnitRequest& request, RecallUnitResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->recallUnit(sender, request, response);
}

void GameMaster::getUnitCost(GamePlayer* sender, const GetUnitCostRequest& request, GetUnitCostResponse& response)
{
    // Costs are asked of the session, so before a game exists the request goes unanswered in
    // content, even for a seated player.
    if (isSeated(sender) && m_session)
        m_session->getUnitCost(sender, request, response);
}

void GameMaster::ladeUnitFrom(GamePlayer* sender, const LadeUnitFromRequest& request, LadeUnitFromResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->ladeUnitFrom(sender, request, response);
}

void GameMaster::unladeToTerritory(GamePlayer* sender, const UnladeToTerritoryRequest& request,
                                   UnladeToTerritoryResponse& response)
{
    // The lookup in isSeated is by address, so the sender must be the very object in the player
    // list, not an equal one.
    if (isSeated(sender) && m_session)
        m_session->unladeToTerritory(sender, request, response);
}

void GameMaster::getBattleState(GamePlayer* sender, const GetBattleStateRequest& request,
                                GetBattleStateResponse& response)
{
    // Open to a seated sender outside the game, unlike saveGame, scrollMap and broadcastChat.
    if (isSeated(sender) && m_session)
        m_session->getBattleState(sender, request, response);
}

void GameMaster::setInvestment(GamePlayer* sender, const SetInvestmentRequest& request, SetInvestmentResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->setInvestment(sender, request, response);
}

void GameMaster::getMoveableUnits(GamePlayer* sender, const GetMoveableUnitsRequest& request,
                                  GetMoveableUnitsResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->getMoveableUnits(sender, request, response);
}

void GameMaster::broadcastChat(GamePlayer* sender, const BroadcastChatRequest& request, BroadcastChatResponse& response)
{
    // A connected remote player that has not joined is ignored, while a local client may chat into
    // a game without having joined it.
    if (isSeated(sender) && m_session && mayManage(sender))
        m_session->broadcastChat(sender, request, response);
}

void GameMaster::changeMoveSize(GamePlayer* sender, const ChangeMoveSizeRequest& request,
                                ChangeMoveSizeResponse& response)
{
    if (isSeated(sender) && m_session)
        m_session->changeMoveSize(sender, request, response);
}

void GameMaster::getGameMap(GamePlayer* sender, const GetGameMapRequest& request, GetGameMapResponse& response)
{
    // There is no map to give without a session; with one, a player need not have joined for its
    // request to be passed on.
    if (isSeated(sender) && m_session)
        m_session->getGameMap(sender, request, response);
}
