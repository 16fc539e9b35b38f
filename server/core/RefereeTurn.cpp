/*
 * Runs a session's turn by handing each call to a SequencedReferee built over the session's dice,
 * model and bridge. Only saving does work of its own, settling the file's path first.
 */
#include "server/core/RefereeTurn.h"

#include "server/core/GamePlayer.h"
#include "server/core/GameSession.h"
#include "server/core/SavedGameFile.h"
#include "server/requests/TurnRequests.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"

// The session must already hold its model, since getGameModel dereferences it.
RefereeTurn::RefereeTurn(GameSession& session)
    : m_referee(std::make_unique<SequencedReferee>(session.getDice(), session.getGameModel(), session.getGuiBridge()))
{
}

// Defined here because the header only declares Referee, which unique_ptr must see whole to
// delete.
RefereeTurn::~RefereeTurn() = default;

void RefereeTurn::start(const ActionId& action)
{
    m_referee->start(action);
}

const ActionId& RefereeTurn::currentAction() const
{
    return m_referee->currentAction();
}

#define ZEL_DEFINE_POST(Kind, name)                                                                     \
    void RefereeTurn::name(GamePlayer* sender, const Kind##Request& request, Kind##Response& response)  \
    {                                                                                                   \
        m_referee->name(*sender, request, response);                                                    \
    }
ZEL_TURN_REQUESTS(ZEL_DEFINE_POST)
#undef ZEL_DEFINE_POST

void RefereeTurn::saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response)
{
    const auto path = SavedGameFile::resolve(request.getFileName(), sender->isLocal());
    if (!path)
        return;
    // The request is rebuilt so that the referee gets the resolved path in place of the sent name.
    m_referee->saveGame(*sender, SaveGameRequest(*path, request.getOverwrite()), response);
}
