/*
 * Checks which players a view reaches and in what order, for views sent to one player and for
 * those sent to all. The recording server journals a player's name for each delivered view, and
 * taking the journal empties it, so each comparison sees only what was sent since the last one.
 * Without a session broadcasts follow the server's list of connected players; a session waiting
 * for players holds them back, and a started one uses its own joining order.
 */
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Three connected players in the server's list: first, second and third.
class Addressing : public ViewTest {
public:
    // Members are initialised in this order, after the base class with its first player, and that
    // order is the list order the tests expect.
    std::shared_ptr<RecordingPlayer> second = server.connect("second");
    std::shared_ptr<RecordingPlayer> third = server.connect("third");
};

using Names = std::vector<std::string>;

TEST_F(Addressing, WithoutSessionAViewForAllReachesEveryConnectedPlayerInListOrder)
{
    second->clearConnected();
    bridge.refresh();
    bridge.updateNation(nation(NationId::GERMANY));
    // Two broadcasts give two rounds of names: each view goes to all its addressees before the
    // next one starts.
    EXPECT_EQ(server.takeJournal(), (Names{"first", "third", "first", "third"}));
    EXPECT_TRUE(second->take().empty());
}

TEST_F(Addressing, AViewForOnePlayerReachesItAlone)
{
    bridge.refresh(*second);
    bridge.closeView(*third);
    EXPECT_EQ(server.takeJournal(), (Names{"second", "third"}));
    EXPECT_EQ(second->take(), Names{viewDocument("<Id>1</Id>")});
    EXPECT_EQ(third->take(), Names{viewDocument("<Id>27</Id>")});
}

TEST_F(Addressing, APlayerWhoIsNotConnectedGetsNothingAndNoLineIsWritten)
{
    second->clearConnected();
    testing::internal::CaptureStderr();
    bridge.startGame(*second);
    bridge.showSummary(*second, model);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(server.takeJournal().empty());
}

struct OnePlayerCase {
    const char* what;
    std::function<void(Addressing&)> send;
};

// While the game waits for players only views sent to a player get through: the joining player's
// opening view, the summary it asks for, and the rest of the one-player forms.
TEST_F(Addressing, WhileTheSessionWaitsOnlyViewsForOnePlayerGoOut)
{
    server.openSession();
    server.join(first);
    server.join(second);
    const OnePlayerCase forOne[] = {
        {"opening view", [](Addressing& t) { t.bridge.openView(*t.second, t.model); }},
        {"closing view", [](Addressing& t) { t.bridge.closeView(*t.second); }},
        {"refresh", [](Addressing& t) { t.bridge.refresh(*t.second); }},
        {"start of the game", [](Addressing& t) { t.bridge.startGame(*t.second); }},
        {"summary", [](Addressing& t) { t.bridge.showSummary(*t.second, t.model); }},
    };
    for (const OnePlayerCase& row : forOne) {
        SCOPED_TRACE(row.what);
        row.send(*this);
        EXPECT_EQ(server.takeJournal(), Names{"second"});
    }

    // A broadcast in this state is skipped silently: nothing goes to stderr and nothing is
    // journaled.
    testing::internal::CaptureStderr();
    bridge.openView(model);
    bridge.closeView();
    bridge.refresh();
    bridge.startGame();
    bridge.addChatText("anyone?");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(server.takeJournal().empty());
}

TEST_F(Addressing, OnceTheGameHasStartedViewsForAllReachTheJoinedPlayersInJoiningOrder)
{
    server.openSession();
    server.join(third);
    server.join(first);
    server.startSession();
    bridge.startGame();
    bridge.openView(model);
    // Third joined before first, so the order differs from the server's list; second is connected
    // but never joined and gets nothing.
    EXPECT_EQ(server.takeJournal(), (Names{"third", "first", "third", "first"}));
    EXPECT_TRUE(second->take().empty());
}

TEST_F(Addressing, ShutdownReachesEveryConnectedPlayerOnceTheSessionIsGone)
{
    server.openSession();
    server.join(first);
    server.startSession();
    server.closeSession();
    bridge.shutdown();
    // Only first had joined, yet after the session is closed the broadcast falls back to the whole
    // list of connected players.
    EXPECT_EQ(server.takeJournal(), (Names{"first", "second", "third"}));
    EXPECT_EQ(third->take(), Names{viewDocument("<Id>42</Id>")});
}

TEST_F(Addressing, EveryAddresseeGetsTheSameDocument)
{
    bridge.addChatText("hello & goodbye");
    const auto sent = first->take();
    EXPECT_EQ(second->take(), sent);
    EXPECT_EQ(third->take(), sent);
}

// A player whose connection fails misses the view; those after it still get it, and the failed
// player is left to the core to drop once the request has been handled.
TEST_F(Addressing, APlayerWhoseSendFailsDoesNotStopTheBroadcast)
{
    second->failSends();
    testing::internal::CaptureStderr();
    bridge.updateTerritory(territory(49));
    bridge.refresh();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(server.takeJournal(), (Names{"first", "third", "first", "third"}));
    // Two broadcasts failed for the same player, but it is reported once, and taking the list
    // empties it.
    EXPECT_EQ(server.fanOut().takeFailedPlayers(), std::vector<GamePlayer*>{second.get()});
    EXPECT_TRUE(server.fanOut().takeFailedPlayers().empty());
}

TEST_F(Addressing, AFailedPlayerAmongTheJoinedPlayersDoesNotStopTheOthers)
{
    server.openSession();
    server.join(second);
    server.join(first);
    server.join(third);
    server.startSession();
    second->failSends();
    bridge.stopPurchasing();
    bridge.refresh(*second);
    // The names come from stopPurchasing() alone: the refresh addressed to second fails, is not
    // journaled and adds no second entry to the failed players.
    EXPECT_EQ(server.takeJournal(), (Names{"first", "third"}));
    EXPECT_EQ(server.fanOut().takeFailedPlayers(), std::vector<GamePlayer*>{second.get()});
}

} // namespace
