/*
 * Plays a whole game end through GameMaster: two clients join five nations, the board is set so
 * that one side has won, and the nation to move ends its action. IncomeTurn gives the session a
 * turn backed by the real rules, and the shared journal records in one sequence what both clients
 * receive. That sequence shows the game being taken down before the refused request is answered.
 */
#include "tests/server/core/CoreFixture.h"

#include "server/model/GameModel.h"
#include "server/model/Territory.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using Id = GameMasterRequestId;

namespace {

// A turn that hands EndAction to the rules, whose phases run from the collection of income on.
class IncomeTurn : public GameTurn {
public:
    explicit IncomeTurn(GameSession& session)
        : m_referee(std::make_unique<SequencedReferee>(session.getDice(), session.getGameModel(), session.getGuiBridge()))
    {
    }

    Referee& referee() override { return *m_referee; }
    // The requested action is ignored: play enters at COLLECT_INCOME, so a single END_ACTION is
    // enough to reach the check for a win.
    void start(const ActionId&) override { m_referee->start(ActionId::COLLECT_INCOME); }
    const ActionId& currentAction() const override { return m_referee->currentAction(); }
    void endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response) override
    {
        m_referee->endAction(*sender, request, response);
    }

private:
    std::unique_ptr<Referee> m_referee;
};

class GameOver : public ::testing::Test {
protected:
    std::shared_ptr<Client> client(const std::string& name)
    {
        auto player = std::make_shared<Client>(gameMaster, name, journal, false);
        gameMaster.addPlayer(player);
        EXPECT_TRUE(player->ask(id(Id::CONNECT), connectBody()).accepted);
        return player;
    }

    // Declared before gameMaster so that it is destroyed after it; the clients write to this
    // journal.
    Journal journal;
    GameMaster gameMaster{[](GameSession& session) { return std::make_unique<IncomeTurn>(session); }};
};

TEST_F(GameOver, AWinAtTheEndOfATurnStopsTheGameWhichGoesOnlyAfterTheRefusedAction)
{
    auto axis = client("A");
    auto allies = client("B");
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);
    ASSERT_TRUE(gameMaster.getSession()->isStarted());
    // The Soviet Union, first of the round, ends its turn with both capitals of team 1 held by team 2.
    GameModel& model = gameMaster.getSession()->getGameModel();
    model.territory(TerritoryId(49))->setOwner(model.nation(NationId::SOVIET_UNION));
    model.territory(TerritoryId(62))->setOwner(model.nation(NationId::UNITED_KINGDOM));
    // Drops the entries of connecting and joining, which leaves only what END_ACTION causes.
    journal.clear();

    const Client::Reply reply = allies->ask(id(Id::END_ACTION));
    EXPECT_TRUE(reply.answered);
    EXPECT_FALSE(reply.accepted);
    EXPECT_EQ(reply.reason, 1u);
    // The session has gone by now, so the model reference taken from it must not be used from here
    // on.
    EXPECT_EQ(gameMaster.getSession(), nullptr);
    // Guards the iterator arithmetic below: with fewer than seven entries, end() - 7 would point
    // before the beginning.
    ASSERT_GE(journal.size(), 7u);
    // Three views for each of two players and one response make seven. Only the tail is compared,
    // so entries from earlier steps of the turn's end may come before it.
    EXPECT_THAT(std::vector<std::string>(journal.end() - 7, journal.end()),
                ElementsAre("A StopGame", "B StopGame", "A Refresh", "B Refresh", "A CloseView", "B CloseView",
                            "B response 22"));
    EXPECT_TRUE(axis->isConnected());
    EXPECT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted) << "another game can begin";
}

} // namespace
