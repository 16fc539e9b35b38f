#include "server/core/GameSession.h"

#include "server/core/GamePlayer.h"
#include "server/core/GameTurn.h"
#include "server/core/SavedGameFile.h"
#include "server/model/GameModel.h"
#include "server/requests/TurnRequests.h"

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

#define ZEL_PASS_ON(Kind, name, ofCurrentNation)                                                        \
    void GameSession::name(GamePlayer* sender, const Kind##Request& request, Kind##Response& response)  \
    {                                                                                                   \
        passOn(&GameTurn::name, ofCurrentNation, sender, request, response);                            \
    }
#define ZEL_PASS_ON_OF_CURRENT_NATION(Kind, name) ZEL_PASS_ON(Kind, name, true)
#define ZEL_PASS_ON_OF_ANY_PLAYER(Kind, name) ZEL_PASS_ON(Kind, name, false)
ZEL_CURRENT_NATION_REQUESTS(ZEL_PASS_ON_OF_CURRENT_NATION)
ZEL_ANY_PLAYER_REQUESTS(ZEL_PASS_ON_OF_ANY_PLAYER)
#undef ZEL_PASS_ON_OF_ANY_PLAYER
#undef ZEL_PASS_ON_OF_CURRENT_NATION
#undef ZEL_PASS_ON

// Who may save is the GameMaster's business: a local client need not have joined. A peer over
// the network names only a plain file of the save folder.
void GameSession::saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response)
{
    if (m_started && (sender->isLocal() || SavedGameFile::isPlainName(request.getFileName())))
        m_turn->saveGame(sender, request, response);
}
