#include "server/core/GameSession.h"

#include "server/core/GamePlayer.h"
#include "server/core/GameTurn.h"
#include "server/core/SavedGameFile.h"
#include "server/model/GameModel.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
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
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/LadeToUnitRequest.h"
#include "server/requests/LadeToUnitResponse.h"
#include "server/requests/LadeToMoveRequest.h"
#include "server/requests/LadeToMoveResponse.h"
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
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/ResurrectDefenderRequest.h"
#include "server/requests/ResurrectDefenderResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/SaveGameRequest.h"
#include "server/requests/SaveGameResponse.h"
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
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"

template <typename Request, typename Response>
void GameSession::passOn(Post<Request, Response> post, bool ofCurrentNation, GamePlayer* sender,
                         const Request& request, Response& response)
{
    if (!m_started || !hasPlayer(sender))
        return;
    if (ofCurrentNation && !playsCurrentNation(sender))
        return;
    (m_turn.get()->*post)(sender, request, response);
}

// GameModel::currentNation throws bad_turn when no nation is current.
bool GameSession::playsCurrentNation(const GamePlayer* sender) const
{
    return sender->playsNation(m_model->currentNation());
}

void GameSession::beginMove(GamePlayer* sender, const BeginMoveRequest& request, BeginMoveResponse& response)
{
    passOn(&GameTurn::beginMove, true, sender, request, response);
}

void GameSession::endMove(GamePlayer* sender, const EndMoveRequest& request, EndMoveResponse& response)
{
    passOn(&GameTurn::endMove, true, sender, request, response);
}

void GameSession::abortMove(GamePlayer* sender, const AbortMoveRequest& request, AbortMoveResponse& response)
{
    passOn(&GameTurn::abortMove, true, sender, request, response);
}

void GameSession::beginBattle(GamePlayer* sender, const BeginBattleRequest& request, BeginBattleResponse& response)
{
    passOn(&GameTurn::beginBattle, true, sender, request, response);
}

void GameSession::endBattle(GamePlayer* sender, const EndBattleRequest& request, EndBattleResponse& response)
{
    passOn(&GameTurn::endBattle, true, sender, request, response);
}

void GameSession::fireAttacker(GamePlayer* sender, const FireAttackerRequest& request, FireAttackerResponse& response)
{
    passOn(&GameTurn::fireAttacker, true, sender, request, response);
}

void GameSession::killAttacker(GamePlayer* sender, const KillAttackerRequest& request, KillAttackerResponse& response)
{
    passOn(&GameTurn::killAttacker, true, sender, request, response);
}

void GameSession::resurrectAttacker(GamePlayer* sender, const ResurrectAttackerRequest& request,
                                    ResurrectAttackerResponse& response)
{
    passOn(&GameTurn::resurrectAttacker, true, sender, request, response);
}

void GameSession::endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response)
{
    passOn(&GameTurn::endAction, true, sender, request, response);
}

void GameSession::ladeToUnit(GamePlayer* sender, const LadeToUnitRequest& request, LadeToUnitResponse& response)
{
    passOn(&GameTurn::ladeToUnit, true, sender, request, response);
}

void GameSession::ladeToMove(GamePlayer* sender, const LadeToMoveRequest& request, LadeToMoveResponse& response)
{
    passOn(&GameTurn::ladeToMove, true, sender, request, response);
}

void GameSession::moveToTerritory(GamePlayer* sender, const MoveToTerritoryRequest& request,
                                  MoveToTerritoryResponse& response)
{
    passOn(&GameTurn::moveToTerritory, true, sender, request, response);
}

void GameSession::moveToUnit(GamePlayer* sender, const MoveToUnitRequest& request, MoveToUnitResponse& response)
{
    passOn(&GameTurn::moveToUnit, true, sender, request, response);
}

void GameSession::buyUnit(GamePlayer* sender, const BuyUnitRequest& request, BuyUnitResponse& response)
{
    passOn(&GameTurn::buyUnit, true, sender, request, response);
}

void GameSession::sellUnit(GamePlayer* sender, const SellUnitRequest& request, SellUnitResponse& response)
{
    passOn(&GameTurn::sellUnit, true, sender, request, response);
}

void GameSession::deployUnit(GamePlayer* sender, const DeployUnitRequest& request, DeployUnitResponse& response)
{
    passOn(&GameTurn::deployUnit, true, sender, request, response);
}

void GameSession::recallUnit(GamePlayer* sender, const RecallUnitRequest& request, RecallUnitResponse& response)
{
    passOn(&GameTurn::recallUnit, true, sender, request, response);
}

void GameSession::ladeUnitFrom(GamePlayer* sender, const LadeUnitFromRequest& request, LadeUnitFromResponse& response)
{
    passOn(&GameTurn::ladeUnitFrom, true, sender, request, response);
}

void GameSession::unladeToTerritory(GamePlayer* sender, const UnladeToTerritoryRequest& request,
                                    UnladeToTerritoryResponse& response)
{
    passOn(&GameTurn::unladeToTerritory, true, sender, request, response);
}

void GameSession::setInvestment(GamePlayer* sender, const SetInvestmentRequest& request,
                                SetInvestmentResponse& response)
{
    passOn(&GameTurn::setInvestment, true, sender, request, response);
}

void GameSession::getMoveableUnits(GamePlayer* sender, const GetMoveableUnitsRequest& request,
                                   GetMoveableUnitsResponse& response)
{
    passOn(&GameTurn::getMoveableUnits, true, sender, request, response);
}

void GameSession::changeMoveSize(GamePlayer* sender, const ChangeMoveSizeRequest& request,
                                 ChangeMoveSizeResponse& response)
{
    passOn(&GameTurn::changeMoveSize, true, sender, request, response);
}

void GameSession::fireDefender(GamePlayer* sender, const FireDefenderRequest& request, FireDefenderResponse& response)
{
    passOn(&GameTurn::fireDefender, false, sender, request, response);
}

void GameSession::killDefender(GamePlayer* sender, const KillDefenderRequest& request, KillDefenderResponse& response)
{
    passOn(&GameTurn::killDefender, false, sender, request, response);
}

void GameSession::resurrectDefender(GamePlayer* sender, const ResurrectDefenderRequest& request,
                                    ResurrectDefenderResponse& response)
{
    passOn(&GameTurn::resurrectDefender, false, sender, request, response);
}

void GameSession::removeCasualties(GamePlayer* sender, const RemoveCasualtiesRequest& request,
                                   RemoveCasualtiesResponse& response)
{
    passOn(&GameTurn::removeCasualties, false, sender, request, response);
}

// Who may save is the GameMaster's business: a local client need not have joined. A peer over
// the network names only a plain file of the save folder.
void GameSession::saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response)
{
    if (m_started && (sender->isLocal() || SavedGameFile::isPlainName(request.getFileName())))
        m_turn->saveGame(sender, request, response);
}

void GameSession::getPurchasedUnits(GamePlayer* sender, const GetPurchasedUnitsRequest& request,
                                    GetPurchasedUnitsResponse& response)
{
    passOn(&GameTurn::getPurchasedUnits, false, sender, request, response);
}

void GameSession::withdrawUnit(GamePlayer* sender, const WithdrawUnitRequest& request, WithdrawUnitResponse& response)
{
    passOn(&GameTurn::withdrawUnit, false, sender, request, response);
}

void GameSession::reinstateUnit(GamePlayer* sender, const ReinstateUnitRequest& request,
                                ReinstateUnitResponse& response)
{
    passOn(&GameTurn::reinstateUnit, false, sender, request, response);
}

void GameSession::removeWithdrawals(GamePlayer* sender, const RemoveWithdrawalsRequest& request,
                                    RemoveWithdrawalsResponse& response)
{
    passOn(&GameTurn::removeWithdrawals, false, sender, request, response);
}

void GameSession::beginWithdraw(GamePlayer* sender, const BeginWithdrawRequest& request,
                                BeginWithdrawResponse& response)
{
    passOn(&GameTurn::beginWithdraw, false, sender, request, response);
}

void GameSession::endWithdraw(GamePlayer* sender, const EndWithdrawRequest& request, EndWithdrawResponse& response)
{
    passOn(&GameTurn::endWithdraw, false, sender, request, response);
}

void GameSession::getAttackers(GamePlayer* sender, const GetAttackersRequest& request, GetAttackersResponse& response)
{
    passOn(&GameTurn::getAttackers, false, sender, request, response);
}

void GameSession::getDefenders(GamePlayer* sender, const GetDefendersRequest& request, GetDefendersResponse& response)
{
    passOn(&GameTurn::getDefenders, false, sender, request, response);
}

void GameSession::getMoveableState(GamePlayer* sender, const GetMoveableStateRequest& request,
                                   GetMoveableStateResponse& response)
{
    passOn(&GameTurn::getMoveableState, false, sender, request, response);
}

void GameSession::getBattleState(GamePlayer* sender, const GetBattleStateRequest& request,
                                 GetBattleStateResponse& response)
{
    passOn(&GameTurn::getBattleState, false, sender, request, response);
}
