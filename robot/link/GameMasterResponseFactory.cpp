/*
 * Keeps two tables that the constructor fills together: one leads from a response number to a
 * function that makes the empty response, the other from a request number to the number of its
 * answer. Before sending, ClientPort asks answerTo() which answer to expect; when a fitting
 * document arrives, it passes the number and the reader to create(), which makes the object and
 * lets it read its own body. Neither lookup changes the tables, so they serve one request after
 * another.
 */
#include "GameMasterResponseFactory.h"

#include "client/requests/BattleRequests.h"
#include "client/requests/BattleResponses.h"
#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "client/requests/MoveRequests.h"
#include "client/requests/MoveResponses.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/ids/bad_id.h"
#include "robot/link/GetGameMapResponse.h"
#include "robot/link/GetMoveableUnitsResponse.h"
#include "robot/link/GetUnitCostResponse.h"
#include "robot/link/RobotRequests.h"

namespace robot {

using namespace client;

// The lambda captures nothing, so it converts to the plain function pointer Creator; the cast
// inside gives it the base pointer that this type must return.
template <typename Request, typename Response>
void GameMasterResponseFactory::addCreator()
{
    m_creators.emplace(Response::ID, [] { return std::unique_ptr<GameMasterResponse>(std::make_unique<Response>()); });
    m_answers.emplace(Request::ID, Response::ID);
}

GameMasterResponseFactory::GameMasterResponseFactory()
{
    // Each line must pair a request with the response the server really sends for it. With a
    // crossed pair, ClientPort would take the true answer for a late one to another request, drop
    // it and go on waiting.
    addCreator<BeginMoveRequest, BeginMoveResponse>();
    addCreator<EndMoveRequest, EndMoveResponse>();
    addCreator<AbortMoveRequest, AbortMoveResponse>();
    addCreator<BeginBattleRequest, BeginBattleResponse>();
    addCreator<EndBattleRequest, EndBattleResponse>();
    addCreator<FireAttackerRequest, FireAttackerResponse>();
    addCreator<KillAttackerRequest, KillAttackerResponse>();
    addCreator<FireDefenderRequest, FireDefenderResponse>();
    addCreator<KillDefenderRequest, KillDefenderResponse>();
    addCreator<RemoveCasualtiesRequest, RemoveCasualtiesResponse>();
    addCreator<EndActionRequest, EndActionResponse>();
    addCreator<NewGameRequest, NewGameResponse>();
    addCreator<CloseGameRequest, CloseGameResponse>();
    addCreator<QuitGameRequest, QuitGameResponse>();
    addCreator<WithdrawUnitRequest, WithdrawUnitResponse>();
    addCreator<RemoveWithdrawalsRequest, RemoveWithdrawalsResponse>();
    addCreator<EndWithdrawRequest, EndWithdrawResponse>();
    addCreator<JoinGameRequest, JoinGameResponse>();
    addCreator<MoveToTerritoryRequest, MoveToTerritoryResponse>();
    addCreator<BuyUnitRequest, BuyUnitResponse>();
    addCreator<SellUnitRequest, SellUnitResponse>();
    addCreator<DeployUnitRequest, DeployUnitResponse>();
    addCreator<RecallUnitRequest, RecallUnitResponse>();
    addCreator<GetUnitCostRequest, GetUnitCostResponse>();
    addCreator<LeaveGameRequest, LeaveGameResponse>();
    addCreator<DisconnectRequest, DisconnectResponse>();
    addCreator<ConnectRequest, ConnectResponse>();
    addCreator<GetMoveableUnitsRequest, GetMoveableUnitsResponse>();
    addCreator<ChangeMoveSizeRequest, ChangeMoveSizeResponse>();
    addCreator<GetGameMapRequest, GetGameMapResponse>();
}

std::unique_ptr<GameMasterResponse> GameMasterResponseFactory::create(const GameMasterResponseId& id,
                                                                      XmlReader& reader) const
{
    const auto creator = m_creators.find(id);
    if (creator == m_creators.end())
        throw bad_id(GameMasterResponseId::TYPE_NAME);
    std::unique_ptr<GameMasterResponse> response = creator->second();
    // If the body cannot be read, the unique_ptr frees the half-read object and the caller gets
    // the exception instead.
    reader.read(*response);
    return response;
}

std::optional<GameMasterResponseId> GameMasterResponseFactory::answerTo(const GameMasterRequestId& request) const
{
    const auto answer = m_answers.find(request);
    // An empty result lets doRequest() give up before it sends anything.
    if (answer == m_answers.end())
        return std::nullopt;
    return answer->second;
}

} // namespace robot
