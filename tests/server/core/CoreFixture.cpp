/*
 * Drives a GameMaster from memory, without connections. A Client wraps a request in a document,
 * has it handled inside GameMaster::serve and picks the answer apart with regular expressions,
 * while the views it is sent go to its own list and to a journal shared by all clients.
 * ScriptedTurn replaces the real phases and writes what it is asked into the TurnLog of the test.
 * CoreTest owns the journal, the log and the GameMaster, and hands the latter a factory for these
 * turns.
 */
#include "tests/server/core/CoreFixture.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlFormatter.h"
#include "server/model/GameModel.h"
#include "server/model/Nation.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/SaveGameResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/GuiBridge.h"
#include "server/views/ViewRequestId.h"

#include <map>
#include <regex>
#include <typeinfo>

namespace {

// An id outside the table still gives a readable entry, such as "View 99", so an unexpected view
// shows up in a failed comparison.
std::string viewName(uint32_t id)
{
    static const std::map<uint32_t, std::string> NAMES{
        {ViewRequestId::REFRESH.value(), "Refresh"},         {ViewRequestId::CLOSE_VIEW.value(), "CloseView"},
        {ViewRequestId::START_GAME.value(), "StartGame"},    {ViewRequestId::STOP_GAME.value(), "StopGame"},
        {ViewRequestId::UPDATE_VIEW.value(), "UpdateView"},  {ViewRequestId::SHUTDOWN.value(), "Shutdown"},
        {ViewRequestId::OPEN_VIEW.value(), "OpenView"},      {ViewRequestId::NOTIFY_SUMMARY.value(), "NotifySummary"},
        {ViewRequestId::ADD_CHAT_TEXT.value(), "AddChatText"},
    };
    const auto entry = NAMES.find(id);
    return entry == NAMES.end() ? "View " + std::to_string(id) : entry->second;
}

// The pattern needs one group of digits. No match gives 0, so a missing field and a field holding
// 0 look the same to the caller.
uint32_t numberAfter(const std::string& document, const std::regex& pattern)
{
    std::smatch match;
    return std::regex_search(document, match, pattern) ? static_cast<uint32_t>(std::stoul(match[1])) : 0;
}

std::string textOf(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getLimit());
}

} // namespace

// The client keeps references to the GameMaster and the journal, so both must outlive it.
Client::Client(GameMaster& gameMaster, std::string name, Journal& journal, bool local)
    : GamePlayer(&gameMaster.getDispatcher()), m_gameMaster(gameMaster), m_name(std::move(name)),
      m_journal(journal), m_local(local)
{
}

Client::~Client() = default;

void Client::sendViewRequest(const ByteBuffer& document)
{
    // Thrown before anything is recorded, so a failed send leaves no trace in the journal or in
    // the client's list.
    if (m_failing)
        throw std::runtime_error("connection lost");
    echoView(document);
    static const std::regex ID("<Type>ViewRequest</Type><Id>([0-9]+)</Id>");
    const std::string name = viewName(numberAfter(textOf(document), ID));
    m_views.push_back(name);
    m_journal.push_back(m_name + " " + name);
}

Client::Reply Client::ask(uint32_t id, const std::string& body)
{
    return deliver(std::string(XmlFormatter::XML_DECLARATION) + "<Zel><Type>GameMasterRequest</Type><Id>" +
                   std::to_string(id) + "</Id>" + body + "</Zel>");
}

Client::Reply Client::deliver(const std::string& document)
{
    ByteBuffer bytes(static_cast<uint32_t>(document.size()));
    bytes.put(document);
    bytes.flip();
    Reply reply;
    // The lambda fills reply by reference. When it yields no response, reply keeps its defaults,
    // with answered false.
    m_gameMaster.serve(*this, [&] {
        const auto response = handleRequest(bytes);
        if (!response)
            return;
        static const std::regex ID("<Type>GameMasterResponse</Type><Id>([0-9]+)</Id>");
        static const std::regex REASON("<ReasonId>([0-9]+)</ReasonId>");
        // Matches only a boolean that directly follows the reason, so a response without one
        // counts as not accepted.
        static const std::regex ACCEPTED("</ReasonId><boolean>([01])</boolean>");
        reply.answered = true;
        reply.document = textOf(*response);
        reply.reason = numberAfter(reply.document, REASON);
        reply.accepted = numberAfter(reply.document, ACCEPTED) == 1;
        // Written once the request has been handled: views sent during the handling stand before
        // this entry in the journal, and views sent afterwards stand behind it.
        m_journal.push_back(m_name + " response " + std::to_string(numberAfter(reply.document, ID)));
    });
    return reply;
}

// Hands the list over and leaves an empty one, so the next call returns only later views.
std::vector<std::string> Client::takeViews()
{
    return std::exchange(m_views, {});
}

ScriptedTurn::ScriptedTurn(GameSession& session, TurnLog& log)
    : m_session(session), m_log(log),
      m_referee(std::make_unique<SequencedReferee>(session.getDice(), session.getGameModel(), session.getGuiBridge()))
{
}

ScriptedTurn::~ScriptedTurn()
{
    m_alive = false;
}

void ScriptedTurn::start(const ActionId& action)
{
    // Set before the chat line goes out, so currentAction already answers for the new phase while
    // the players are told.
    m_action = action;
    // The entry holds the current nation and then the action: "start 6 2" is nation 6 entering
    // action 2.
    m_log.entries.push_back("start " + std::to_string(m_session.getGameModel().currentNation()->nationId().value()) +
                            " " + std::to_string(action.value()));
    m_session.getGuiBridge().addChatText("phase");
}

const ActionId& ScriptedTurn::currentAction() const
{
    // Before the first start there is no action to refer to. The returned reference points into
    // the turn, so a later start or endAction changes the value behind it.
    if (!m_action)
        throw std::bad_cast();
    return *m_action;
}

void ScriptedTurn::beginMove(GamePlayer*, const BeginMoveRequest&, BeginMoveResponse& response)
{
    m_log.entries.push_back("beginMove");
    response.setAccepted();
}

// After its reaction the turn still works on its game, as a phase does after its last view.
void ScriptedTurn::endAction(GamePlayer*, const EndActionRequest&, EndActionResponse& response)
{
    // The hook replaces the whole reaction: the action does not advance and the response is
    // accepted only if the hook does so. An exception from it also skips the log entry below.
    if (m_log.onEndAction) {
        m_log.onEndAction(m_session, response);
    } else {
        // Needs an earlier start, as the optional is read unchecked. Two calls after a start at
        // action 2 lead to 4.
        m_action = ActionId(m_action->value() + 1);
        m_session.getGuiBridge().addChatText("next phase");
        response.setAccepted();
    }
    m_log.entries.push_back(m_alive && m_session.getGameModel().currentNation() ? "endAction" : "stale");
}

void ScriptedTurn::fireDefender(GamePlayer*, const FireDefenderRequest&, FireDefenderResponse& response)
{
    m_log.entries.push_back("fireDefender");
    response.setAccepted();
}

void ScriptedTurn::saveGame(GamePlayer*, const SaveGameRequest&, SaveGameResponse& response)
{
    m_log.entries.push_back("saveGame");
    response.setAccepted();
}

// The factory runs later, whenever a turn is needed, and every turn writes to the same log. The
// log is declared before gameMaster and so is destroyed after it.
CoreTest::CoreTest()
    : gameMaster([this](GameSession& session) { return std::make_unique<ScriptedTurn>(session, turns); })
{
}

std::shared_ptr<Client> CoreTest::client(const std::string& name, bool local, bool connect)
{
    auto player = std::make_shared<Client>(gameMaster, name, journal, local);
    gameMaster.addPlayer(player);
    if (connect) {
        // A refused connection is reported but the client is still returned, since ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(player->ask(GameMasterRequestId::CONNECT.value(), connectBody()).accepted);
    }
    return player;
}

// The first seat also creates the game, so the list must not be empty, and the seats together must
// take all five playable nations. A failed ASSERT leaves only this helper, not the calling test.
void CoreTest::newGameJoinedBy(const std::vector<std::pair<std::shared_ptr<Client>, std::vector<uint32_t>>>& seats)
{
    ASSERT_TRUE(seats.front().first->ask(GameMasterRequestId::NEW_GAME.value()).accepted);
    for (const auto& [player, nations] : seats)
        ASSERT_TRUE(player->ask(GameMasterRequestId::JOIN_GAME.value(), nationList(nations)).accepted);
    ASSERT_TRUE(session()->isStarted());
    // Everything up to the start is thrown away, so tests see only what happens after it.
    for (const auto& [player, nations] : seats)
        player->takeViews();
    journal.clear();
    turns.entries.clear();
}
