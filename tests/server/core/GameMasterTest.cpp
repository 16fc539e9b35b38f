/*
 * Plays the life of a game through the requests of in-memory clients: connecting, creating and
 * joining, leaving or being dropped, and the ways a game or the whole server ends. Most tests seat
 * one client with nations 1 and 2 and another with 4, 5 and 6, because the fifth nation starts the
 * game. They then compare three records: the views each client got, the journal with the order of
 * views and responses across clients, and the log of the scripted turns. Nation 6 moves first, so
 * requests that need the turn come from the client that holds it.
 */
#include "tests/server/core/CoreFixture.h"

#include "tests/Watchdog.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "server/model/GameModel.h"
#include "server/model/GameOverStats.h"
#include "server/requests/EndActionResponse.h"
#include "server/views/BodilessViews.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Id = GameMasterRequestId;

namespace {

using Views = std::vector<std::string>;

// A refresh that counts how often it is written.
class CountedRefresh : public RefreshRequest {
public:
    // Counts each formatting, not each delivery, so a test can tell one document sent to many from
    // one document per player.
    void write(XmlWriter& writer) const override
    {
        ++writes;
        RefreshRequest::write(writer);
    }
    // Mutable because write is const and the tests hold the view as a const object.
    mutable int writes = 0;
};

} // namespace

TEST_F(CoreTest, ConnectAcceptsOnlyReleaseThreeFourOnceAndAnswersTheServersNumbers)
{
    // Left unconnected so that the test can send CONNECT itself and look at the answer.
    auto first = client("first", false, false);
    const auto accepted = first->ask(id(Id::CONNECT), connectBody());
    EXPECT_TRUE(accepted.accepted);
    // Searched as one run, so the order of the values counts as well. The string is N/A as long as
    // no address has been set; the next test sets one and finds it in the answer.
    EXPECT_NE(accepted.document.find("<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32>"
                                     "<string>N/A</string>"),
              std::string::npos);
    // A second CONNECT is refused, but the refusal does not undo the first.
    EXPECT_FALSE(first->ask(id(Id::CONNECT), connectBody()).accepted);
    EXPECT_TRUE(first->isConnected());

    auto other = client("other", false, false);
    EXPECT_FALSE(other->ask(id(Id::CONNECT), connectBody(3, 5)).accepted);
    // Without a connection NEW_GAME is refused too and leaves no session behind. The refusals are
    // not final: a proper CONNECT from the same client is accepted afterwards.
    EXPECT_FALSE(other->ask(id(Id::NEW_GAME)).accepted);
    EXPECT_EQ(session(), nullptr);
    EXPECT_TRUE(other->ask(id(Id::CONNECT), connectBody()).accepted);
}

TEST_F(CoreTest, ConnectCarriesTheListeningAddress)
{
    gameMaster.setAddress("192.0.2.7");
    auto player = client("player", false, false);
    EXPECT_NE(player->ask(id(Id::CONNECT), connectBody()).document.find("<string>192.0.2.7</string>"),
              std::string::npos);
}

TEST_F(CoreTest, FiveNationsInTwoJoinsStartTheGameWithItsViewsBeforeTheLastResponse)
{
    auto axis = client("A");
    auto allies = client("B");
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    // Drops the answers to the connections and to NEW_GAME, so the comparison below starts with
    // the first join.
    journal.clear();
    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    EXPECT_FALSE(session()->isStarted());
    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);
    EXPECT_TRUE(session()->isStarted());
    // The first join only opens A's view, as two nations are not enough. The second brings the
    // count to 2 + 3 = 5, so B's view opens, both clients get StartGame, the chat line from
    // ScriptedTurn::start and a Refresh, and only then does B get its response.
    EXPECT_THAT(journal, ElementsAre("A OpenView", "A response 46", "B OpenView", "A StartGame", "B StartGame",
                                     "A AddChatText", "B AddChatText", "A Refresh", "B Refresh", "B response 46"));
    EXPECT_THAT(turns.entries, ElementsAre("start 6 2"));
}

TEST_F(CoreTest, FiveNationsInThreeJoinsStartTheGame)
{
    auto first = client("A");
    auto second = client("B");
    auto third = client("C");
    ASSERT_TRUE(first->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(first->ask(id(Id::JOIN_GAME), nationList({6})).accepted);
    // The order inside the list does not matter. The count goes 1, then 3, and the last join takes
    // it to 5.
    ASSERT_TRUE(second->ask(id(Id::JOIN_GAME), nationList({2, 1})).accepted);
    EXPECT_EQ(session()->getNationCount(), 3u);
    EXPECT_FALSE(session()->isStarted());
    ASSERT_TRUE(third->ask(id(Id::JOIN_GAME), nationList({4, 5})).accepted);
    EXPECT_TRUE(session()->isStarted());
    // The last to join gets the same views as the others, all within its own request.
    EXPECT_THAT(third->takeViews(), ElementsAre("OpenView", "StartGame", "AddChatText", "Refresh"));
}

namespace {

struct JoinCase {
    const char* what;
    std::vector<uint32_t> nations;
};

class RefusedJoinTest : public CoreTest, public ::testing::WithParamInterface<JoinCase> {};

void PrintTo(const JoinCase& join, std::ostream* out)
{
    *out << join.what;
}

} // namespace

// Each list is refused as a whole. The holder has nation 1, so in the case {2, 1} nation 2 would
// be free, yet the count stays at 1 and the joiner holds nothing.
TEST_P(RefusedJoinTest, LeavesTheSenderOutAndTheNationsFree)
{
    auto holder = client("holder");
    auto joiner = client("joiner");
    ASSERT_TRUE(holder->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(holder->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
    // Clears what the joiner has received so far, so the empty list below speaks for the refused
    // join alone.
    joiner->takeViews();

    EXPECT_FALSE(joiner->ask(id(Id::JOIN_GAME), nationList(GetParam().nations)).accepted);
    EXPECT_FALSE(session()->hasPlayer(joiner.get()));
    EXPECT_EQ(joiner->getNationCount(), 0u);
    EXPECT_EQ(session()->getNationCount(), 1u);
    EXPECT_THAT(joiner->takeViews(), IsEmpty());
    // Proves that a refusal keeps no nation reserved and does not bar the sender: nation 2 stands
    // in several of the refused lists and can still be taken.
    EXPECT_TRUE(joiner->ask(id(Id::JOIN_GAME), nationList({2, 4})).accepted);
}

// In the list {2, 4, 5, 6, 6} there are five entries but only four nations, so counting entries
// alone would mistake it for five.
INSTANTIATE_TEST_SUITE_P(Nations, RefusedJoinTest,
                         ::testing::Values(JoinCase{"none", {}}, JoinCase{"the neutral nation", {3}},
                                           JoinCase{"an unknown nation", {7}}, JoinCase{"no nation", {0}},
                                           JoinCase{"a nation twice", {2, 2}},
                                           JoinCase{"duplicates that would count five", {2, 4, 5, 6, 6}},
                                           JoinCase{"a taken nation", {2, 1}}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in test names, so "a nation twice"
                             // becomes "anationtwice"; the descriptions must stay distinct without
                             // their spaces.
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(CoreTest, JoinIsRefusedTwiceFromOnePlayerAndAfterTheStart)
{
    auto axis = client("A");
    auto allies = client("B");
    auto late = client("C");
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
    // Nation 2 is still free here, so the refusal comes from A having joined already and not from
    // the nation.
    EXPECT_FALSE(axis->ask(id(Id::JOIN_GAME), nationList({2})).accepted);
    // One nation and four more make five, so this join starts the game and the late client comes
    // after the start.
    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({2, 4, 5, 6})).accepted);
    late->takeViews();
    EXPECT_FALSE(late->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
    EXPECT_THAT(late->takeViews(), IsEmpty());
    EXPECT_FALSE(session()->hasPlayer(late.get()));
}

TEST_F(CoreTest, ViewsForAllReachTheConnectedPlayersWithoutAGameNobodyWhileOneWaitsAndTheJoinedOnceItRuns)
{
    auto axis = client("A");
    auto allies = client("B");
    auto stranger = client("C");
    auto unconnected = client("D", false, false);
    const CountedRefresh view;
    gameMaster.broadcastViewRequest(view);
    EXPECT_EQ(axis->takeViews().size(), 1u);
    EXPECT_EQ(stranger->takeViews().size(), 1u);
    EXPECT_THAT(unconnected->takeViews(), IsEmpty());
    // Three clients are connected, yet the view is written once: they share one document.
    EXPECT_EQ(view.writes, 1) << "formatted once for all";

    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    axis->takeViews();
    // With a game waiting for players the view goes to nobody, not even to A, who has joined.
    gameMaster.broadcastViewRequest(view);
    EXPECT_THAT(axis->takeViews(), IsEmpty());
    EXPECT_THAT(stranger->takeViews(), IsEmpty());

    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);
    axis->takeViews();
    allies->takeViews();
    gameMaster.broadcastViewRequest(view);
    EXPECT_EQ(axis->takeViews().size(), 1u);
    EXPECT_EQ(allies->takeViews().size(), 1u);
    EXPECT_THAT(stranger->takeViews(), IsEmpty());
    // The total of 2 also covers the waiting stage: one write without a game, none while it
    // waited, one for the two joined players.
    EXPECT_EQ(view.writes, 2) << "once more for the joined players, sent one by one by the session";
}

TEST_F(CoreTest, LeavingBeforeTheStartFreesTheNations)
{
    auto first = client("A");
    auto second = client("B");
    ASSERT_TRUE(first->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(first->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    first->takeViews();
    EXPECT_TRUE(first->ask(id(Id::LEAVE_GAME)).accepted);
    EXPECT_THAT(first->takeViews(), ElementsAre("CloseView"));
    EXPECT_FALSE(session()->hasPlayer(first.get()));
    EXPECT_EQ(first->getNationCount(), 0u);
    // The second client can take exactly the nations the first one held, which shows they are free
    // in the session and not just gone from the player.
    EXPECT_TRUE(second->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
}

TEST_F(CoreTest, LeavingARunningGameGoesBackToWaitingAndARejoinResumesThePhaseInProgress)
{
    auto axis = client("A");
    auto allies = client("B");
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    // The game starts in action 2, and each END_ACTION moves it on by one, so it stands at 4 when
    // A leaves.
    ASSERT_TRUE(allies->ask(id(Id::END_ACTION)).accepted);
    ASSERT_TRUE(allies->ask(id(Id::END_ACTION)).accepted);
    axis->takeViews();
    allies->takeViews();
    turns.entries.clear();

    ASSERT_TRUE(axis->ask(id(Id::LEAVE_GAME)).accepted);
    EXPECT_FALSE(session()->isStarted());
    EXPECT_THAT(axis->takeViews(), ElementsAre("CloseView"));
    // B stays in the game: the view of the running game closes, and one for the waiting game opens
    // and is refreshed.
    EXPECT_THAT(allies->takeViews(), ElementsAre("CloseView", "OpenView", "Refresh"));
    EXPECT_EQ(session()->getSavedAction(), ActionId::COMBAT_MOVEMENT);
    // While the game waits no turn takes requests, even from the client whose nation was moving.
    EXPECT_FALSE(allies->ask(id(Id::BEGIN_MOVE), "").accepted);

    auto newcomer = client("C");
    // Only nations 1 and 2 are missing, so this single join fills the game again.
    ASSERT_TRUE(newcomer->ask(id(Id::JOIN_GAME), nationList({2, 1})).accepted);
    EXPECT_TRUE(session()->isStarted());
    // The resumed turn starts with nation 6 in action 4, where the game stopped, and not at action
    // 2.
    EXPECT_THAT(turns.entries, ElementsAre("start 6 4"));
}

TEST_F(CoreTest, APlayerDroppedDuringAnotherPlayersTurnTakesTheGameBackToWaitingOnceTheRequestIsAnswered)
{
    auto axis = client("A");
    auto allies = client("B");
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    ASSERT_TRUE(allies->ask(id(Id::END_ACTION)).accepted);
    // The weak pointer watches the client without keeping it alive. Once axis is reset, the test
    // owns nothing of it, and lost expires only when the server side lets go as well.
    std::weak_ptr<Client> lost = axis;
    axis->failSends();
    axis.reset();
    journal.clear();
    turns.entries.clear();

    // The phase change sends a chat line to both clients, and the send to A throws. The request
    // itself is still carried out and accepted.
    ASSERT_TRUE(allies->ask(id(Id::END_ACTION)).accepted);
    // A appears nowhere, since its send fails before it is recorded. The step back to waiting
    // comes after response 22, so B has its answer before its view changes.
    EXPECT_THAT(journal, ElementsAre("B AddChatText", "B response 22", "B CloseView", "B OpenView", "B Refresh"));
    EXPECT_THAT(turns.entries, ElementsAre("endAction"));
    EXPECT_TRUE(lost.expired());
    EXPECT_FALSE(session()->isStarted());
    // The saved action is the one reached during this request: the game was at 3, and END_ACTION
    // moved it to 4 before it went back to waiting.
    EXPECT_EQ(session()->getSavedAction(), ActionId::COMBAT_MOVEMENT);
    EXPECT_EQ(gameMaster.getPlayers().size(), 1u);

    auto newcomer = client("C");
    ASSERT_TRUE(newcomer->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    EXPECT_THAT(turns.entries, ElementsAre("endAction", "start 6 4"));
}

TEST_F(CoreTest, APlayerDroppedBeforeTheStartFreesItsNationsAndLetsGo)
{
    auto first = client("A");
    auto second = client("B");
    ASSERT_TRUE(first->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(first->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    std::weak_ptr<Client> lost = first;
    // Text that is no document gets no answer and costs the sender its place. The test's own
    // pointer keeps the client alive while deliver still runs on it.
    EXPECT_FALSE(first->deliver("not a document").answered);
    first.reset();
    // Expires only if the GameMaster and the session have both let go of the client.
    EXPECT_TRUE(lost.expired());
    EXPECT_EQ(session()->getNationCount(), 0u);
    EXPECT_TRUE(second->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
}

TEST_F(CoreTest, DisconnectWorksBeforeTheStartAndIsRefusedToAJoinedPlayerOfARunningGame)
{
    auto waiting = client("A");
    ASSERT_TRUE(waiting->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(waiting->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
    EXPECT_TRUE(waiting->ask(id(Id::DISCONNECT)).accepted);
    EXPECT_FALSE(waiting->isConnected());
    // DISCONNECT takes the player out of the GameMaster as well as out of the game, but the
    // waiting session stays, and the two clients below join that same one.
    EXPECT_FALSE(gameMaster.hasPlayer(waiting.get()));
    EXPECT_EQ(session()->getNationCount(), 0u);

    auto axis = client("B");
    auto allies = client("C");
    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);
    // In a running game the request is refused outright: the player stays connected and the game
    // goes on.
    EXPECT_FALSE(axis->ask(id(Id::DISCONNECT)).accepted);
    EXPECT_TRUE(axis->isConnected());
    EXPECT_TRUE(session()->isStarted());
}

TEST_F(CoreTest, QuitFromALocalClientIsAnsweredThenEveryConnectedPlayerIsToldOfTheShutdown)
{
    auto local = client("L", true);
    auto remote = client("R");
    ASSERT_TRUE(local->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(local->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
    journal.clear();
    EXPECT_TRUE(local->ask(id(Id::QUIT_GAME)).accepted);
    EXPECT_TRUE(gameMaster.isQuitting());
    // QUIT_GAME only marks the GameMaster as quitting. The test calls shutdown itself because run,
    // which would do so, is not in use here.
    gameMaster.shutdown();
    // The answer comes before the farewell, and R is told although it never joined the game.
    EXPECT_THAT(journal, ElementsAre("L response 27", "L Shutdown", "R Shutdown"));
    EXPECT_EQ(session(), nullptr);
    EXPECT_THAT(gameMaster.getPlayers(), IsEmpty());
}

TEST_F(CoreTest, SurrenderOnItsTurnEndsTheGameForTheOtherTeam)
{
    auto axis = client("A");
    auto allies = client("B");
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    // Nation 6 is moving and belongs to B, so A cannot surrender now and the game goes on.
    EXPECT_FALSE(axis->ask(id(Id::SURRENDER)).accepted);
    EXPECT_TRUE(session()->isStarted());

    EXPECT_TRUE(allies->ask(id(Id::SURRENDER)).accepted);
    EXPECT_EQ(session(), nullptr);
    // The player who did not ask is told of the end through views: the stop, a last refresh and
    // the closing.
    EXPECT_THAT(axis->takeViews(), ElementsAre("StopGame", "Refresh", "CloseView"));
    // The end of a game leaves its players connected, so one of them can create the next at once.
    EXPECT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
}

TEST_F(CoreTest, VictoryInsideTheTurnStopsTheGameAndReleasesItOnlyAfterTheRequest)
{
    auto axis = client("A");
    auto allies = client("B");
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    // Stops the game from inside the turn, while the session and the turn are still on the call
    // stack; releasing them right there would pull them away from under the code that called the
    // hook.
    turns.onEndAction = [this](GameSession&, EndActionResponse&) {
        gameMaster.stopGame(GameOverStats(TeamId::TEAM_2, VerdictId::MILITARY_VICTORY));
    };

    const auto reply = allies->ask(id(Id::END_ACTION));
    // The hook never accepts the response, so the reply is a refusal although the game was won.
    EXPECT_FALSE(reply.accepted);
    // The entry is written after the hook returns, and "endAction" instead of "stale" means the
    // turn could still reach its game then.
    EXPECT_THAT(turns.entries, ElementsAre("endAction"));
    EXPECT_EQ(session(), nullptr);
    // Each step goes to all players before the next one begins, and all of it stands before the
    // response to the request that caused it.
    EXPECT_THAT(journal, ElementsAre("A StopGame", "B StopGame", "A Refresh", "B Refresh", "A CloseView",
                                     "B CloseView", "B response 22"));
    EXPECT_TRUE(axis->isConnected());
    EXPECT_TRUE(allies->isConnected());
}

TEST_F(CoreTest, AFailureInsideTheGameClosesItAndTheRequestIsStillAnswered)
{
    auto axis = client("A");
    auto allies = client("B");
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    // Stands for an error in a phase. It must not escape from the request: the client still gets
    // an answer, though not an accepted one.
    turns.onEndAction = [](GameSession&, EndActionResponse&) { throw std::runtime_error("broken phase"); };

    const auto reply = allies->ask(id(Id::END_ACTION));
    EXPECT_TRUE(reply.answered);
    EXPECT_FALSE(reply.accepted);
    EXPECT_EQ(session(), nullptr);
    // A closed game is not a finished one, so there is a CloseView but no StopGame.
    EXPECT_THAT(axis->takeViews(), ElementsAre("CloseView"));
}

TEST_F(CoreTest, ClosingOrReplacingAGameClosesTheViewsOfItsJoinedPlayers)
{
    auto axis = client("A");
    auto allies = client("B");
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    // NEW_GAME during a running game replaces it. The players of the old game lose their views and
    // are not carried over, so A has to join again below.
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    EXPECT_THAT(axis->takeViews(), ElementsAre("CloseView"));
    EXPECT_THAT(allies->takeViews(), ElementsAre("CloseView"));
    EXPECT_FALSE(session()->isStarted());
    EXPECT_FALSE(session()->hasPlayer(axis.get()));

    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
    axis->takeViews();
    EXPECT_TRUE(axis->ask(id(Id::CLOSE_GAME)).accepted);
    EXPECT_THAT(axis->takeViews(), ElementsAre("CloseView"));
    EXPECT_EQ(session(), nullptr);
    // With no session left there is nothing to close, so the second request is refused.
    EXPECT_FALSE(axis->ask(id(Id::CLOSE_GAME)).accepted);
}

namespace {

// Quits the GameMaster from inside a wait step, as a request or the break signal does.
class QuitTimer : public TimerListener {
public:
    explicit QuitTimer(GameMaster& gameMaster) : m_gameMaster(gameMaster) {}
    // Called while run waits on the process, so the quit takes effect from inside the loop.
    void timerExpired(SystemTimer&) override { m_gameMaster.quit(); }

private:
    GameMaster& m_gameMaster;
};

} // namespace

TEST_F(CoreTest, RunWaitsUntilQuitThenShutsDown)
{
    auto player = client("A");
    ASSERT_TRUE(player->ask(id(Id::NEW_GAME)).accepted);
    const Watchdog watchdog;
    SystemProcess process;
    // Declared before the timer, which holds a plain pointer to it and is therefore destroyed
    // first.
    QuitTimer quitter(gameMaster);
    const auto timer = process.createTimer(&quitter, 0, 1000);
    timer->start();
    // Returns only after the quit and the shutdown, so the checks below can follow directly: the
    // session is gone, the player was told and the list is empty.
    gameMaster.run(process);
    EXPECT_TRUE(gameMaster.isQuitting());
    EXPECT_EQ(session(), nullptr);
    EXPECT_THAT(player->takeViews(), ElementsAre("Shutdown"));
    EXPECT_THAT(gameMaster.getPlayers(), IsEmpty());
}

TEST_F(CoreTest, RunEndsAtOnceForAProcessThatIsDone)
{
    auto player = client("A");
    SystemProcess process;
    // Set before run, so the loop ends without a quit and isQuitting stays false. The shutdown
    // still happens, and the player is told.
    process.setDone();
    gameMaster.run(process);
    EXPECT_FALSE(gameMaster.isQuitting());
    EXPECT_THAT(player->takeViews(), ElementsAre("Shutdown"));
}
