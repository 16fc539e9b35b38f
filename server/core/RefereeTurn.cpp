#include "server/core/RefereeTurn.h"

#include "server/core/GamePlayer.h"
#include "server/core/GameSession.h"
#include "server/core/SavedGameFile.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/BeginWithdrawResponse.h"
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
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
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
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"
#include "server/rules/Referee.h"

RefereeTurn::RefereeTurn(GameSession& session)
    : m_referee(std::make_unique<Referee>(session.getDice(), session.getGameModel(), session.getGuiBridge()))
{
}

RefereeTurn::~RefereeTurn() = default;

void RefereeTurn::start(const ActionId& action)
{
    m_referee->start(action);
}

const ActionId& RefereeTurn::currentAction() const
{
    return m_referee->currentAction();
}

#define ZEL_DEFINE_POST(Kind, name)                                                                      \
    void RefereeTurn::name(GamePlayer* sender, const Kind##Request& request, Kind##Response& response)   \
    {                                                                                                    \
        m_referee->name(*sender, request, response);                                                     \
    }
ZEL_REFEREE_POSTS(ZEL_DEFINE_POST)
#undef ZEL_DEFINE_POST

void RefereeTurn::saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response)
{
    const auto path = SavedGameFile::resolve(request.getFileName(), sender->isLocal());
    if (!path)
        return;
    m_referee->saveGame(*sender, SaveGameRequest(*path, request.getOverwrite()), response);
}
