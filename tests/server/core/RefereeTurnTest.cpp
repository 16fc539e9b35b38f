#include "tests/server/core/CoreFixture.h"

#include "foundation/ids/bad_id.h"
#include "server/core/RefereeTurn.h"
#include "server/rules/Dice.h"
#include "server/views/ViewRequestId.h"
#include "tests/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

using Id = GameMasterRequestId;

namespace {

std::string view(const ViewRequestId& kind)
{
    return "View " + std::to_string(kind.value());
}

std::string saveBody(const std::string& name)
{
    return "<string>" + name + "</string><boolean>0</boolean>";
}

// A game of the real turn sequence: the Soviet Union (6) opens with research. The axis plays
// Germany and Japan, the allies the other three; a bystander is connected but has not joined.
class RefereeTurnTest : public ::testing::Test {
protected:
    RefereeTurnTest()
    {
        ::setenv("XDG_DATA_HOME", m_data.path().c_str(), 1);
        for (const auto& player : {axis, allies, bystander, local}) {
            gameMaster.addPlayer(player);
            EXPECT_TRUE(player->ask(id(Id::CONNECT), connectBody()).accepted);
        }
    }
    ~RefereeTurnTest() override { ::unsetenv("XDG_DATA_HOME"); }

    void startGame()
    {
        ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
        ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
        ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);
        ASSERT_TRUE(gameMaster.getSession()->isStarted());
        axis->takeViews();
        allies->takeViews();
    }

    TemporaryDirectory m_data;
    GameMaster gameMaster;
    Journal journal;
    std::shared_ptr<Client> axis = std::make_shared<Client>(gameMaster, "A", journal, false);
    std::shared_ptr<Client> allies = std::make_shared<Client>(gameMaster, "B", journal, false);
    std::shared_ptr<Client> bystander = std::make_shared<Client>(gameMaster, "C", journal, false);
    std::shared_ptr<Client> local = std::make_shared<Client>(gameMaster, "L", journal, true);
};

} // namespace

TEST_F(RefereeTurnTest, StartsOnlyAtAPhaseOfTheCurrentNation)
{
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    RefereeTurn unstarted(*gameMaster.getSession());
    EXPECT_THROW(unstarted.currentAction(), std::bad_cast);
    EXPECT_THROW(unstarted.start(ActionId::RESERVED), bad_id);
    EXPECT_THROW(unstarted.start(ActionId(9)), bad_id);
    unstarted.start(ActionId::PURCHASE);
    EXPECT_EQ(unstarted.currentAction(), ActionId::PURCHASE);
}

TEST_F(RefereeTurnTest, TheOpeningShowsTheResearchOfTheFirstNation)
{
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    axis->takeViews();
    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);
    const std::vector<std::string> opening{"StartGame", view(ViewRequestId::START_RESEARCH),
                                           view(ViewRequestId::UPDATE_TURN), "Refresh", "Refresh"};
    EXPECT_EQ(axis->takeViews(), opening);
    const auto views = allies->takeViews();
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.front(), "OpenView");
    EXPECT_EQ(std::vector<std::string>(views.begin() + 1, views.end()), opening);
}

TEST_F(RefereeTurnTest, TheRequestsOfTheTurnReachThePhaseInProgress)
{
    startGame();
    EXPECT_FALSE(allies->ask(id(Id::BUY_UNIT), "<UnitType>1</UnitType><uint32>1</uint32>").accepted)
        << "research buys no units";
    EXPECT_FALSE(allies->ask(id(Id::SET_INVESTMENT), "<uint32>1000</uint32>").accepted) << "more dice than money";
    EXPECT_TRUE(axis->takeViews().empty());

    ASSERT_TRUE(allies->ask(id(Id::SET_INVESTMENT), "<uint32>0</uint32>").accepted);
    EXPECT_EQ(axis->takeViews(), (std::vector<std::string>{view(ViewRequestId::UPDATE_RESEARCH), "Refresh"}));
    ASSERT_TRUE(allies->ask(id(Id::END_ACTION)).accepted);
    const auto views = axis->takeViews();
    ASSERT_GE(views.size(), 3U);
    EXPECT_EQ(views[0], view(ViewRequestId::UPDATE_NATION));
    EXPECT_EQ(views[1], view(ViewRequestId::STOP_RESEARCH));
    EXPECT_EQ(views[2], view(ViewRequestId::START_PURCHASING));

    EXPECT_TRUE(allies->ask(id(Id::BUY_UNIT), "<UnitType>1</UnitType><uint32>1</uint32>").accepted);
    EXPECT_FALSE(allies->ask(id(Id::SET_INVESTMENT), "<uint32>0</uint32>").accepted) << "research is over";
}

TEST_F(RefereeTurnTest, OnlyThePlayerOfTheCurrentNationActs)
{
    startGame();
    for (const auto& sender : {axis, bystander, local}) {
        SCOPED_TRACE(sender == axis ? "joined, not its turn" : sender == local ? "local, not joined" : "not joined");
        EXPECT_FALSE(sender->ask(id(Id::SET_INVESTMENT), "<uint32>0</uint32>").accepted);
        EXPECT_FALSE(sender->ask(id(Id::END_ACTION)).accepted);
    }
    EXPECT_TRUE(axis->takeViews().empty());
    EXPECT_TRUE(allies->takeViews().empty());
    EXPECT_TRUE(allies->ask(id(Id::END_ACTION)).accepted) << "the research phase is still in progress";
}

TEST_F(RefereeTurnTest, SavesUnderTheNameAsTheSenderMayGiveIt)
{
    startGame();
    const std::string folder = m_data.path() + "/zel/saves";
    EXPECT_TRUE(allies->ask(id(Id::SAVE_GAME), saveBody("opening.zel")).accepted);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/opening.zel"));
    EXPECT_FALSE(allies->ask(id(Id::SAVE_GAME), saveBody("../escape.zel")).accepted);
    EXPECT_FALSE(std::filesystem::exists(m_data.path() + "/zel/escape.zel"));

    const std::string anywhere = m_data.path() + "/local.zel";
    EXPECT_FALSE(allies->ask(id(Id::SAVE_GAME), saveBody(anywhere)).accepted) << "a path from a remote peer";
    EXPECT_TRUE(local->ask(id(Id::SAVE_GAME), saveBody(anywhere)).accepted);
    EXPECT_TRUE(std::filesystem::is_regular_file(anywhere));
}

TEST(ProgramGameMaster, IsMadeOnceAndDeletedOnce)
{
    EXPECT_EQ(GameMaster::getInstance(), nullptr);
    GameMaster& made = createGameMaster(std::make_unique<Dice>(1));
    EXPECT_EQ(GameMaster::getInstance(), &made);
    destroyGameMaster();
    EXPECT_EQ(GameMaster::getInstance(), nullptr);
    destroyGameMaster();
}
