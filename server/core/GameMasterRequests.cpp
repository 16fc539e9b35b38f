/*
 * Answers what a client asks of the server itself, from connecting to opening, joining, leaving
 * and surrendering a game. Each handler tests its conditions first and returns early when one
 * fails, so setAccepted is reached only after the work is done. The handlers share m_session:
 * newGame and openGame replace it, joinGame seats the sender in it and starts it once five nations
 * are held, and closeGame or an accepted surrender releases it. A saved game is read completely
 * before the session it replaces is touched.
 */
#include "server/core/GameMaster.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/xml_parse_error.h"
#include "server/core/GamePlayer.h"
#include "server/core/GameSession.h"
#include "server/core/SavedGameFile.h"
#include "server/model/GameModel.h"
#include "server/model/SavedGame.h"
#include "server/requests/CloseGameRequest.h"
#include "server/requests/CloseGameResponse.h"
#include "server/requests/ConnectRequest.h"
#include "server/requests/ConnectResponse.h"
#include "server/requests/DisconnectRequest.h"
#include "server/requests/DisconnectResponse.h"
#include "server/requests/JoinGameRequest.h"
#include "server/requests/JoinGameResponse.h"
#include "server/requests/LeaveGameRequest.h"
#include "server/requests/LeaveGameResponse.h"
#include "server/requests/NewGameRequest.h"
#include "server/requests/NewGameResponse.h"
#include "server/requests/OpenGameRequest.h"
#include "server/requests/OpenGameResponse.h"
#include "server/requests/QuitGameRequest.h"
#include "server/requests/QuitGameResponse.h"
#include "server/requests/SurrenderRequest.h"
#include "server/requests/SurrenderResponse.h"

#include <optional>
#include <set>

namespace {

// A client must match both numbers exactly: 3.4 connects, while 3.5 and 4.4 are turned away.
constexpr uint32_t PROTOCOL_MAJOR = 3;
constexpr uint32_t PROTOCOL_MINOR = 4;
// Only reported to the client on connecting; nothing here compares it.
constexpr uint32_t VERSION_MAJOR = 7;
constexpr uint32_t VERSION_MINOR = 15;
// Must equal the number of playing nations that GameSession counts. A larger value would never be
// reached, and no game would start.
constexpr uint32_t ALL_NATIONS = 5;

// The saved game read off to the side, so that a broken file leaves the game in progress alone.
struct SavedGameRead {
    std::unique_ptr<GameModel> model;
    SavedTurn turn;
};

// Relies on the order of ActionId: the phases of a turn lie between RESEARCH and COLLECT_INCOME,
// both included. The action accepted here is the one the new session later starts its turn with.
bool resumesInAPhase(const SavedTurn& turn)
{
    return GameSession::isPlayingNation(turn.nation) && turn.action >= ActionId::RESEARCH &&
           turn.action <= ActionId::COLLECT_INCOME;
}

std::optional<SavedGameRead> readSavedGame(const ByteBuffer& document)
{
    // Declared outside the try block because the tree is still needed after it.
    std::unique_ptr<XmlElement> root;
    try {
        // Only a parse error becomes an empty result here; anything else thrown while reading
        // passes on to the caller.
        root = XmlParser::parse(document);
    } catch (const xml_parse_error&) {
        return std::nullopt;
    }
    auto model = std::make_unique<GameModel>();
    const auto turn = SavedGame::read(*root, *model);
    // A document can be well-formed XML and still be refused, when it yields no turn or one that
    // names no playing nation or phase.
    if (!turn || !resumesInAPhase(*turn))
        return std::nullopt;
    return SavedGameRead{std::move(model), *turn};
}

// Each listed nation plays, is listed once and is not taken yet.
bool mayJoinWith(const JoinGameRequest& request, const GameSession& session)
{
    // Catches a nation named twice in one request: for Germany, Germany the second insert fails
    // and the whole request is refused.
    std::set<NationId> listed;
    for (uint32_t index = 0; index < request.getNationCount(); ++index) {
        const NationId& nation = request.getNation(index);
        if (!GameSession::isPlayingNation(nation) || !listed.insert(nation).second || session.isNationTaken(nation))
            return false;
    }
    // An empty request passes the loop untested, so it is refused here; a joined player thus holds
    // at least one nation.
    return !listed.empty();
}

} // namespace

void GameMaster::connect(GamePlayer* sender, const ConnectRequest& request, ConnectResponse& response)
{
    // A sender that is already connected is refused, so a second connect changes nothing.
    if (sender->isConnected() || request.getReleaseMajor() != PROTOCOL_MAJOR ||
        request.getReleaseMinor() != PROTOCOL_MINOR || !hasPlayer(sender))
        return;
    sender->setConnected();
    response.setRelease(PROTOCOL_MAJOR, PROTOCOL_MINOR);
    response.setVersion(VERSION_MAJOR, VERSION_MINOR);
    response.setAddress(m_address);
    response.setAccepted();
}

// A joined player of a running game leaves it first; before the start it may go at once.
void GameMaster::disconnect(GamePlayer* sender, const DisconnectRequest&, DisconnectResponse& response)
{
    // The session is looked at only for a sender that has joined, so one that has not can go even
    // when there is no game.
    if (!isSeated(sender) || (hasJoined(sender) && m_session->isStarted()))
        return;
    dropPlayer(*sender);
    response.setAccepted();
}

void GameMaster::newGame(GamePlayer* sender, const NewGameRequest&, NewGameResponse& response)
{
    if (!isSeated(sender) || !mayManage(sender))
        return;
    // The new session is made before replaceSession is entered, so if making it throws, the old
    // one is still in place.
    replaceSession(makeSession());
    response.setAccepted();
}

void GameMaster::openGame(GamePlayer* sender, const OpenGameRequest& request, OpenGameResponse& response)
{
    if (!isSeated(sender) || !mayManage(sender))
        return;
    const bool local = sender->isLocal();
    // Whether the sender is local goes into both resolving the name and reading the file.
    const auto path = SavedGameFile::resolve(request.getFileName(), local);
    if (!path)
        return;
    const auto contents = SavedGameFile::read(*path, local);
    // Only a missing file is given a reason; other failures are refused without one.
    if (contents.outcome == SavedGameFile::Outcome::MISSING) {
        response.setReason(ReasonId::FILE_NOT_FOUND);
        return;
    }
    if (contents.outcome != SavedGameFile::Outcome::READ)
        return;
    auto saved = readSavedGame(*contents.document);
    if (!saved)
        return;
    // The board moves into the session, and the saved action tells it where to begin. The saved
    // nation is not passed on; it served only for the check.
    replaceSession(makeSession(std::move(saved->model), saved->turn.action));
    response.setAccepted();
}

void GameMaster::closeGame(GamePlayer* sender, const CloseGameRequest&, CloseGameResponse& response)
{
    if (!isSeated(sender) || !m_session || !mayManage(sender))
        return;
    // The views are closed through the session, so this must come before it is released.
    m_session->closeViews();
    releaseSession();
    response.setAccepted();
}

// Only a client on this machine stops the server.
void GameMaster::quitGame(GamePlayer* sender, const QuitGameRequest&, QuitGameResponse& response)
{
    if (!isSeated(sender) || !sender->isLocal())
        return;
    quit();
    response.setAccepted();
}

void GameMaster::joinGame(GamePlayer* sender, const JoinGameRequest& request, JoinGameResponse& response)
{
    // The order matters: the session must be known to exist before it is asked about players and
    // taken nations.
    if (!isSeated(sender) || !m_session || m_session->hasPlayer(sender) || !mayJoinWith(request, *m_session))
        return;
    // The nations are set before the player is added, because the session finds out which are
    // taken by asking its joined players. Old ones are cleared so that the count holds only this
    // request's.
    sender->clearNations();
    for (uint32_t index = 0; index < request.getNationCount(); ++index)
        sender->addNation(request.getNation(index));
    // The session takes no one once it has started; the nations are then taken back so that the
    // sender does not keep them without a seat.
    if (!m_session->addPlayer(getPlayer(sender))) {
        sender->clearNations();
        return;
    }
    // With three nations already held, a player joining with the other two brings the count to
    // five and starts the game.
    if (m_session->getNationCount() == ALL_NATIONS)
        m_session->start();
    response.setAccepted();
}

// Before the start the nations are freed at once; a running game goes back to waiting.
void GameMaster::leaveGame(GamePlayer* sender, const LeaveGameRequest&, LeaveGameResponse& response)
{
    if (!isSeated(sender) || !hasJoined(sender))
        return;
    const bool running = m_session->isStarted();
    // The player is removed, and its view closed, while it still holds its nations.
    m_session->removePlayer(getPlayer(sender));
    sender->clearNations();
    // Counted after the removal: if a player with two of the five nations goes, three remain and
    // the game returns to waiting.
    if (running && m_session->getNationCount() != ALL_NATIONS)
        m_session->leave();
    response.setAccepted();
}

void GameMaster::surrender(GamePlayer* sender, const SurrenderRequest& request, SurrenderResponse& response)
{
    if (!isSeated(sender) || !m_session)
        return;
    m_session->surrender(sender, request, response);
    // A refused surrender leaves the session as it was; an accepted one has already stopped the
    // game, so only the views and the session remain to be cleared away.
    if (response.isAccepted() && m_session) {
        m_session->closeViews();
        releaseSession();
    }
}
