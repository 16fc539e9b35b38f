/*
 * Runs one game: it owns the board and the current turn, and keeps the players who joined. Players
 * are added only before the start; start then sets m_started and runs the turn from m_savedAction.
 * leave goes back to waiting with a fresh turn on the same board, while stopGame ends play. Views
 * are broadcast only while m_started is set, so the order of flag and bridge calls decides who
 * sees what.
 */
#include "server/core/GameSession.h"

#include "server/core/GameMaster.h"
#include "server/core/GamePlayer.h"
#include "server/core/GameTurn.h"
#include "server/model/GameModel.h"
#include "server/model/GameOverStats.h"
#include "server/model/Nation.h"
#include "server/model/StandardGameData.h"
#include "server/requests/SurrenderRequest.h"
#include "server/requests/SurrenderResponse.h"
#include "server/views/GuiBridge.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace {

// Serves both as the test for a playing nation and as the list to count over, so the nation count
// can never exceed five.
const std::array<NationId, 5> PLAYING_NATIONS{NationId::GERMANY, NationId::JAPAN, NationId::UNITED_KINGDOM,
                                              NationId::UNITED_STATES, NationId::SOVIET_UNION};

} // namespace

// A new game begins with the Soviet Union at RESEARCH. The board is set up before the turn is
// made, because the turn maker is handed this session.
GameSession::GameSession(GameMaster& gameMaster, Dice& dice, GuiBridge& bridge, TurnMaker makeTurn)
    : m_gameMaster(gameMaster), m_dice(dice), m_bridge(bridge), m_makeTurn(std::move(makeTurn)),
      m_model(std::make_unique<GameModel>()), m_savedAction(ActionId::RESEARCH)
{
    m_model->newGame(StandardGameData());
    m_model->setCurrentNation(NationId::SOVIET_UNION);
    m_turn = m_makeTurn(*this);
}

// Takes over a board that is already filled and leaves its current nation alone; the model must
// not be null, since views are opened on it.
GameSession::GameSession(GameMaster& gameMaster, Dice& dice, GuiBridge& bridge, TurnMaker makeTurn,
                         std::unique_ptr<GameModel> model, const ActionId& saved)
    : m_gameMaster(gameMaster), m_dice(dice), m_bridge(bridge), m_makeTurn(std::move(makeTurn)),
      m_model(std::move(model)), m_savedAction(saved)
{
    m_turn = m_makeTurn(*this);
}

// The turns go before the board they refer to.
GameSession::~GameSession()
{
    m_joined.clear();
    m_retiredTurns.clear();
    m_turn.reset();
}

bool GameSession::isPlayingNation(const NationId& nation)
{
    return std::find(PLAYING_NATIONS.begin(), PLAYING_NATIONS.end(), nation) != PLAYING_NATIONS.end();
}

// Refuses a null player or a started game. It does not look for a player already in the list, so
// the caller must check that first.
bool GameSession::addPlayer(const std::shared_ptr<GamePlayer>& player)
{
    if (!player || m_started)
        return false;
    m_joined.push_back(player);
    m_bridge.openView(*player, *m_model);
    return true;
}

// Leaves m_started alone; whether a running game must go back to waiting is for the caller to
// decide.
bool GameSession::removePlayer(const std::shared_ptr<GamePlayer>& player)
{
    if (!player || !hasPlayer(player.get()))
        return false;
    m_bridge.closeView(*player);
    std::erase(m_joined, player);
    return true;
}

bool GameSession::hasPlayer(const GamePlayer* player) const
{
    return std::any_of(m_joined.begin(), m_joined.end(),
                       [player](const auto& joined) { return joined.get() == player; });
}

bool GameSession::isNationTaken(const NationId& nation) const
{
    return std::any_of(m_joined.begin(), m_joined.end(),
                       [&nation](const auto& joined) { return joined->playsNation(nation); });
}

uint32_t GameSession::getNationCount() const
{
    // Counts nations, not players: two players holding two and three give 5.
    return static_cast<uint32_t>(std::count_if(PLAYING_NATIONS.begin(), PLAYING_NATIONS.end(),
                                               [this](const NationId& nation) { return isNationTaken(nation); }));
}

// The flag is set first, so that the views that follow reach the joined players.
bool GameSession::start()
{
    if (m_started)
        return false;
    m_started = true;
    m_bridge.startGame();
    m_turn->start(m_savedAction);
    m_bridge.refresh();
    return true;
}

// The views go out while the flag is still set, so that the players who stay see them.
void GameSession::leave()
{
    if (!m_started)
        return;
    try {
        // Kept so that the next start resumes in the phase the game was left in.
        m_savedAction = m_turn->currentAction();
    } catch (const std::bad_cast&) {
        // No phase was entered: the game resumes where it was to begin.
    }
    // The old turn is set aside rather than destroyed, and lives until releaseRetiredTurns or the
    // end of the session.
    m_retiredTurns.push_back(std::move(m_turn));
    m_turn = m_makeTurn(*this);
    m_bridge.closeView();
    m_bridge.openView(*m_model);
    m_bridge.refresh();
    m_started = false;
}

// Destroys the turns that leave set aside, so it must not be called while one of them is still
// running.
void GameSession::releaseRetiredTurns()
{
    m_retiredTurns.clear();
}

void GameSession::stopGame(const GameOverStats& stats)
{
    // A second stop does nothing, so the result goes out once.
    if (!m_started)
        return;
    // Both calls come before the flag is cleared, or broadcastViewRequest would drop the views
    // they send.
    m_bridge.stopGame(stats);
    m_bridge.refresh();
    m_started = false;
}

void GameSession::surrender(GamePlayer* sender, const SurrenderRequest&, SurrenderResponse& response)
{
    // Only a joined player who holds the nation whose turn it is can give up, and only in a
    // running game.
    if (!m_started || !hasPlayer(sender) || !playsCurrentNation(sender))
        return;
    const NationId& current = m_model->currentNation()->nationId();
    // The win goes to the other side: if Japan is the current nation, TEAM_2 wins; if it is the
    // United Kingdom, TEAM_1 does.
    const bool firstTeamGivesUp = current == NationId::GERMANY || current == NationId::JAPAN;
    stopGame(GameOverStats(firstTeamGivesUp ? TeamId::TEAM_2 : TeamId::TEAM_1, VerdictId::SURRENDER_VICTORY));
    response.setAccepted();
}

// A copy of the list: a send may take its player out of the game.
void GameSession::closeViews()
{
    // The list is emptied before the first view is closed, so hasPlayer is already false for all
    // of them; the local list keeps the players alive until the loop ends.
    const auto joined = std::exchange(m_joined, {});
    for (const auto& player : joined)
        m_bridge.closeView(*player);
}

void GameSession::broadcastViewRequest(const ViewRequest& view)
{
    if (!m_started)
        return;
    // Copied so that a player removed during a send does not upset the loop; one removed midway is
    // still sent this view.
    const auto joined = m_joined;
    for (const auto& player : joined)
        m_gameMaster.sendViewRequest(*player, view);
}
