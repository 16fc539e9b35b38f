#include "tests/server/core/CoreFixture.h"

#include "foundation/bad_id.h"
#include "server/core/RefereeTurn.h"

#include <typeinfo>

using Id = GameMasterRequestId;

TEST(RefereeTurn, StartsAtAPhaseAndDropsTheRequestsOfTheTurn)
{
    GameMaster gameMaster;
    Journal journal;
    auto axis = std::make_shared<Client>(gameMaster, "A", journal, false);
    auto allies = std::make_shared<Client>(gameMaster, "B", journal, false);
    for (const auto& player : {axis, allies}) {
        gameMaster.addPlayer(player);
        ASSERT_TRUE(player->ask(id(Id::CONNECT), connectBody()).accepted);
    }
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    RefereeTurn unstarted(*gameMaster.getSession());
    EXPECT_THROW(unstarted.currentAction(), std::bad_cast);
    EXPECT_THROW(unstarted.start(ActionId::RESERVED), bad_id);
    EXPECT_THROW(unstarted.start(ActionId(9)), bad_id);

    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);
    EXPECT_TRUE(gameMaster.getSession()->isStarted());
    EXPECT_FALSE(allies->ask(id(Id::END_ACTION)).accepted);
    EXPECT_TRUE(allies->ask(id(Id::LEAVE_GAME)).accepted);
    EXPECT_EQ(gameMaster.getSession()->getSavedAction(), ActionId::RESEARCH);
}

TEST(ProgramGameMaster, IsMadeOnceAndDeletedOnce)
{
    EXPECT_EQ(GameMaster::getInstance(), nullptr);
    GameMaster& made = createGameMaster();
    EXPECT_EQ(GameMaster::getInstance(), &made);
    destroyGameMaster();
    EXPECT_EQ(GameMaster::getInstance(), nullptr);
    destroyGameMaster();
}
