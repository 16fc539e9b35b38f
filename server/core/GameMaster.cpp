/*
 * Runs the life of games and players: arrivals are served, views sent, sessions made and released.
 * Work goes through whileHandling, which counts how deep the calls are nested. Meanwhile drops are
 * noted in m_pendingDrops and released games in m_retiredSessions; when the count returns to zero,
 * settle carries them out. A dropped player therefore loses its connected mark at once but keeps
 * its list entry and its object until the outermost call has ended, and a released session leaves
 * m_session at once but is deleted later.
 */
#include "server/core/GameMaster.h"

#include "foundation/system/SystemProcess.h"
#include "server/core/GamePlayer.h"
#include "server/core/GameSession.h"
#include "server/core/GameTurn.h"
#include "server/core/ProtocolLog.h"
#include "server/core/RefereeTurn.h"
#include "server/model/GameModel.h"
#include "server/requests/RequestDispatcher.h"
#include "server/rules/Dice.h"
#include "server/views/GuiBridge.h"

#include <algorithm>
#include <utility>

namespace {

GameMaster* s_instance = nullptr;

constexpr const char* NO_ADDRESS = "N/A";

GameMaster::TurnMaker refereeTurns()
{
    return [](GameSession& session) { return std::make_unique<RefereeTurn>(session); };
}

} // namespace

GameMaster::GameMaster(TurnMaker makeTurn) : GameMaster(std::move(makeTurn), std::make_unique<Dice>())
{
}

// An empty maker is replaced before the wrapping, so the default turns report a winner too. The
// dispatcher and the bridge receive this object before m_dice, m_session and m_players are
// constructed.
GameMaster::GameMaster(TurnMaker makeTurn, std::unique_ptr<Dice> dice)
    : m_makeTurn(reportingGameOver(makeTurn ? std::move(makeTurn) : refereeTurns())),
      m_dispatcher(std::make_unique<RequestDispatcher>(*this)), m_bridge(std::make_unique<GuiBridge>(*this)),
      m_dice(std::move(dice)), m_address(NO_ADDRESS)
{
}

// The players and the game go before the bridge and the dice they use.
GameMaster::~GameMaster()
{
    // Done in the body, while m_fanOut still exists; left to the members' own order, it would be
    // destroyed before the players.
    m_players.clear();
    m_session.reset();
    m_retiredSessions.clear();
}

GameMaster* GameMaster::getInstance()
{
    return s_instance;
}

GameMaster& createGameMaster(std::unique_ptr<Dice> dice)
{
    auto gameMaster = std::make_unique<GameMaster>(GameMaster::TurnMaker{}, std::move(dice));
    s_instance = gameMaster.release();
    return *s_instance;
}

void destroyGameMaster()
{
    // The pointer is cleared before the delete, so getInstance answers null while the destructor
    // runs.
    delete std::exchange(s_instance, nullptr);
}

// The switches are those the ARexx host turns.
void GameMaster::setServerLogging(bool on)
{
    ProtocolLog::setServerLogging(on);
}

void GameMaster::setViewLogging(bool on)
{
    ProtocolLog::setViewLogging(on);
}

bool GameMaster::isServerLogging()
{
    return ProtocolLog::isServerLogging();
}

bool GameMaster::isViewLogging()
{
    return ProtocolLog::isViewLogging();
}

void GameMaster::addPlayer(const std::shared_ptr<GamePlayer>& player)
{
    m_players.push_back(player);
}

bool GameMaster::hasPlayer(const GamePlayer* player) const
{
    return getPlayer(player) != nullptr;
}

std::shared_ptr<GamePlayer> GameMaster::getPlayer(const GamePlayer* player) const
{
    // Compares addresses only, so a pointer to a player already gone is never dereferenced here.
    const auto entry = std::find_if(m_players.begin(), m_players.end(),
                                    [player](const auto& held) { return held.get() == player; });
    return entry == m_players.end() ? nullptr : *entry;
}

// The pointer held here keeps the player alive until its arrival has been dealt with.
void GameMaster::serve(GamePlayer& player, const std::function<void()>& arrival)
{
    const auto held = getPlayer(&player);
    whileHandling([&] {
        try {
            arrival();
        } catch (...) {
            dropPlayer(player);
        }
    });
}

void GameMaster::dropPlayer(GamePlayer& player)
{
    player.clearConnected();
    if (std::find(m_pendingDrops.begin(), m_pendingDrops.end(), &player) == m_pendingDrops.end())
        m_pendingDrops.push_back(&player);
    // With nothing else being handled, this empty step brings the count from 1 to 0 and the drop
    // happens now; inside serve it goes from 2 to 1 and the drop waits.
    whileHandling([] {});
}

void GameMaster::run(SystemProcess& process)
{
    while (!m_quit && !process.isDone())
        process.wait();
    shutdown();
}

void GameMaster::shutdown()
{
    whileHandling([this] {
        releaseSession();
        m_bridge->shutdown();
    });
    // Only after the settling above, which still looks up players through raw pointers.
    m_players.clear();
}

void GameMaster::sendViewRequest(GamePlayer& player, const ViewRequest& view)
{
    // Players the delivery failed for are collected by m_fanOut and dropped in settleRecorded.
    whileHandling([&] { m_fanOut.send(player, view); });
}

// A copy of the list is served, so that a drop may take an entry out meanwhile. The session
// sends to its players one by one, through sendViewRequest: the view is formatted once for them.
void GameMaster::broadcastViewRequest(const ViewRequest& view)
{
    whileHandling([&] {
        const ViewFanOut::Broadcast once(m_fanOut, view);
        if (m_session)
            m_session->broadcastViewRequest(view);
        else
            m_fanOut.sendToEach(m_players, view);
    });
}

void GameMaster::stopGame(const GameOverStats& stats)
{
    if (!m_session)
        return;
    // The order matters: stats and closing views go through the session, which is out of reach
    // once released.
    m_session->stopGame(stats);
    m_session->closeViews();
    releaseSession();
}

void GameMaster::closeSession()
{
    if (!m_session)
        return;
    try {
        m_session->closeViews();
    } catch (...) {
        // The game goes all the same.
    }
    releaseSession();
}

bool GameMaster::isSeated(const GamePlayer* sender) const
{
    // Reads the sender before looking it up, so the pointer must be to a living player.
    return sender->isConnected() && hasPlayer(sender);
}

bool GameMaster::mayManage(const GamePlayer* sender) const
{
    return !m_session || sender->isLocal() || m_session->hasPlayer(sender);
}

bool GameMaster::hasJoined(const GamePlayer* sender) const
{
    return m_session && m_session->hasPlayer(sender);
}

// The old game's players are shown the end of it first.
void GameMaster::replaceSession(std::unique_ptr<GameSession> session)
{
    if (m_session) {
        m_session->closeViews();
        releaseSession();
    }
    m_session = std::move(session);
}

void GameMaster::releaseSession()
{
    // The move leaves m_session null, so later calls in the same handling find no game while the
    // old object still serves those running in it.
    if (m_session)
        m_retiredSessions.push_back(std::move(m_session));
    whileHandling([] {});
}

std::unique_ptr<GameSession> GameMaster::makeSession()
{
    return std::make_unique<GameSession>(*this, *m_dice, *m_bridge, m_makeTurn);
}

std::unique_ptr<GameSession> GameMaster::makeSession(std::unique_ptr<GameModel> model, const ActionId& saved)
{
    return std::make_unique<GameSession>(*this, *m_dice, *m_bridge, m_makeTurn, std::move(model), saved);
}

void GameMaster::whileHandling(const std::function<void()>& work)
{
    ++m_handling;
    try {
        work();
    } catch (...) {
        // The count must go down on a throw too, or it would never reach zero again and nothing
        // recorded would be carried out.
        endHandling();
        throw;
    }
    endHandling();
}

void GameMaster::endHandling()
{
    if (--m_handling == 0)
        settle();
}

// Dropping a player can take a running game back to waiting, whose views can fail and drop
// further players: the loop runs until nothing is left to do.
void GameMaster::settle()
{
    if (m_settling)
        return;
    m_settling = true;
    // Holds the count at 1 or more, so nested calls made while settling cannot start a second
    // settling; what they record is picked up by the loop.
    ++m_handling;
    try {
        settleRecorded();
    } catch (...) {
        --m_handling;
        m_settling = false;
        throw;
    }
    --m_handling;
    m_settling = false;
}

void GameMaster::settleRecorded()
{
    for (;;) {
        for (GamePlayer* failed : m_fanOut.takeFailedPlayers()) {
            failed->clearConnected();
            if (std::find(m_pendingDrops.begin(), m_pendingDrops.end(), failed) == m_pendingDrops.end())
                m_pendingDrops.push_back(failed);
        }
        if (m_pendingDrops.empty())
            break;
        // The list is emptied first, so drops recorded by completeDrop land in a fresh one for the
        // next round.
        for (GamePlayer* player : std::exchange(m_pendingDrops, {}))
            completeDrop(player);
    }
    if (m_session)
        m_session->releaseRetiredTurns();
    // Last, since completing a drop may still involve the session and its turns.
    m_retiredSessions.clear();
}

void GameMaster::completeDrop(GamePlayer* player)
{
    const auto held = getPlayer(player);
    if (!held)
        return;
    if (m_session && m_session->hasPlayer(player)) {
        // Read before the removal, which may change it; a game that had not started is not told to
        // leave.
        const bool running = m_session->isStarted();
        m_session->removePlayer(held);
        held->clearNations();
        if (running && m_session->getNationCount() != 5)
            m_session->leave();
    }
    // Compares with the local pointer, which also keeps the player alive until this method
    // returns.
    std::erase(m_players, held);
}
