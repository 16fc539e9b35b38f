/*
 * Turns a response number into a filled response object. The constructor builds a map from number
 * to creator function; create() looks the number up, makes an empty response of that kind and lets
 * it read its own fields from the reader. The map does not change after construction.
 */
#include "GameMasterResponseFactory.h"

#include "client/requests/BattleResponses.h"
#include "client/requests/GameResponses.h"
#include "client/requests/MoveResponses.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/ids/bad_id.h"

namespace client {

// The definition can stay in this source file because only the constructor below instantiates this
// private template.
template <typename Response>
void GameMasterResponseFactory::addCreator()
{
    // Without captures the lambda converts to the plain function pointer Creator, so an entry
    // holds no state.
    m_creators.emplace(Response::ID, [] { return std::unique_ptr<GameMasterResponse>(std::make_unique<Response>()); });
}

// A new response kind needs a line here, or create() rejects its number with bad_id. The order of
// the lines matters only if two kinds share a number.
GameMasterResponseFactory::GameMasterResponseFactory()
{
    addCreator<AbortMoveResponse>();
    addCreator<BeginBattleResponse>();
    addCreator<BeginMoveResponse>();
    addCreator<BeginWithdrawResponse>();
    addCreator<BroadcastChatResponse>();
    addCreator<BuyUnitResponse>();
    addCreator<ChangeMoveSizeResponse>();
    addCreator<CloseGameResponse>();
    addCreator<ConnectResponse>();
    addCreator<DeployUnitResponse>();
    addCreator<DisconnectResponse>();
    addCreator<EndActionResponse>();
    addCreator<EndBattleResponse>();
    addCreator<EndMoveResponse>();
    addCreator<EndWithdrawResponse>();
    addCreator<FireAttackerResponse>();
    addCreator<FireDefenderResponse>();
    addCreator<GetBattleStateResponse>();
    addCreator<GetMoveableStateResponse>();
    addCreator<GetPurchasedUnitsResponse>();
    addCreator<JoinGameResponse>();
    addCreator<KillAttackerResponse>();
    addCreator<KillDefenderResponse>();
    addCreator<LadeToMoveResponse>();
    addCreator<LadeToUnitResponse>();
    addCreator<LadeUnitFromResponse>();
    addCreator<LeaveGameResponse>();
    addCreator<MoveToTerritoryResponse>();
    addCreator<MoveToUnitResponse>();
    addCreator<NewGameResponse>();
    addCreator<OpenGameResponse>();
    addCreator<QuitGameResponse>();
    addCreator<RecallUnitResponse>();
    addCreator<ReinstateUnitResponse>();
    addCreator<RemoveCasualtiesResponse>();
    addCreator<RemoveWithdrawalsResponse>();
    addCreator<ResurrectAttackerResponse>();
    addCreator<ResurrectDefenderResponse>();
    addCreator<SaveGameResponse>();
    addCreator<SellUnitResponse>();
    addCreator<SetInvestmentResponse>();
    addCreator<ShowSummaryResponse>();
    addCreator<SurrenderResponse>();
    addCreator<UnladeToTerritoryResponse>();
    addCreator<WithdrawUnitResponse>();
}

std::unique_ptr<GameMasterResponse> GameMasterResponseFactory::create(const GameMasterResponseId& id, XmlReader& reader) const
{
    const auto creator = m_creators.find(id);
    if (creator == m_creators.end())
        throw bad_id(GameMasterResponseId::TYPE_NAME);
    std::unique_ptr<GameMasterResponse> response = creator->second();
    // The kind's own read() continues from the reader's present position, so nothing may be
    // consumed between "Id" and this call.
    reader.read(*response);
    return response;
}

} // namespace client
