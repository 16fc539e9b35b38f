#include "tests/e2e/E2eFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace test {
namespace {

using Id = GameMasterRequestId;
using View = ViewRequestId;

enum Side { AXIS, ALLIES };

// One request of the scripted game: who sends it, and views the sender gets before its accepted
// response, in this order (others may come between them).
struct Step {
    const char* what;
    Side side;
    GameMasterRequestId request;
    std::string body;
    std::vector<uint32_t> views;
};

// The Soviet Union's opening turn, phase by phase; a phase is a table of its own, so that the
// later ones are added beside them.
const std::vector<Step> RESEARCH{
    {"no research dice", ALLIES, Id::SET_INVESTMENT, "<uint32>0</uint32>",
     {View::UPDATE_RESEARCH.value(), View::REFRESH.value()}},
    {"research ends", ALLIES, Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::STOP_RESEARCH.value(), View::START_PURCHASING.value()}},
};
const std::vector<Step> PURCHASE{
    {"two infantry", ALLIES, Id::BUY_UNIT, "<UnitType>1</UnitType><uint32>2</uint32>", {}},
    {"one armour", ALLIES, Id::BUY_UNIT, "<UnitType>2</UnitType><uint32>1</uint32>", {}},
    {"one infantry less", ALLIES, Id::SELL_UNIT, "<UnitType>1</UnitType><uint32>1</uint32>", {}},
};

// A turn without purchases or moves: every later phase is ended as soon as it has begun, and
// the income goes to the Soviet Union before Germany's research begins.
const std::vector<Step> PASSING_PHASES{
    {"purchase ends", ALLIES, Id::END_ACTION, "", {View::UPDATE_NATION.value(), View::STOP_PURCHASING.value()}},
    {"no combat moves", ALLIES, Id::END_ACTION, "",
     {View::STOP_COMBAT_MOVEMENT.value(), View::START_COMBAT.value(), View::UPDATE_TURN.value()}},
    {"no battles", ALLIES, Id::END_ACTION, "", {View::STOP_COMBAT.value(), View::UPDATE_TURN.value()}},
    {"no non-combat moves", ALLIES, Id::END_ACTION, "", {}},
    {"nothing to place", ALLIES, Id::END_ACTION, "", {View::STOP_UNIT_DEPLOYMENT.value(), View::UPDATE_TURN.value()}},
    {"income collected", ALLIES, Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::REFRESH.value(), View::START_RESEARCH.value(), View::UPDATE_TURN.value()}},
};
const std::vector<Step> GERMAN_RESEARCH{
    {"Germany's research", AXIS, Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::STOP_RESEARCH.value(), View::START_PURCHASING.value()}},
};

bool holdsInOrder(const std::vector<uint32_t>& kinds, const std::vector<uint32_t>& wanted)
{
    auto next = kinds.begin();
    for (uint32_t kind : wanted) {
        next = std::find(next, kinds.end(), kind);
        if (next == kinds.end())
            return false;
        ++next;
    }
    return true;
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ScriptedGameTest : public E2eTest {
protected:
    void play(const std::vector<Step>& phase)
    {
        for (const Step& step : phase) {
            SCOPED_TRACE(step.what);
            const Exchange exchange = sides[step.side]->ask(step.request, step.body);
            ASSERT_TRUE(exchange.accepted()) << exchange.response.value_or("no response");
            const auto kinds = exchange.kinds();
            EXPECT_TRUE(holdsInOrder(kinds, step.views)) << ::testing::PrintToString(kinds);
            // The other side saw the same, in the same order.
            EXPECT_EQ(viewKinds(sides[1 - step.side]->views()), kinds);
        }
    }

    void seatBothSides()
    {
        sides[AXIS] = client("axis", Transport::TCP);
        sides[ALLIES] = client("allies", Transport::PORT);
    }

    // The whole board as the robot asks for it. Unit ids are the running server's own numbers,
    // so they are left out.
    std::string gameMap()
    {
        static const std::regex UNIT_ID("<UnitId>[0-9]+</UnitId>");
        const Exchange map = sides[AXIS]->ask(Id::GET_GAME_MAP);
        EXPECT_TRUE(map.accepted());
        return std::regex_replace(map.response.value_or(""), UNIT_ID, "<UnitId/>");
    }

    std::unique_ptr<ProbeClient> sides[2];
};

TEST_F(ScriptedGameTest, TwoClientsPlayTheOpeningSaveItAndGoOnInAFreshServer)
{
    m_server = startServer();
    seatBothSides();
    ASSERT_TRUE(sides[AXIS]->ask(Id::NEW_GAME).accepted());
    const Exchange axisJoin = sides[AXIS]->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS));
    ASSERT_TRUE(axisJoin.accepted());
    EXPECT_EQ(axisJoin.kinds(), std::vector<uint32_t>{View::OPEN_VIEW.value()});
    EXPECT_TRUE(sides[ALLIES]->views().empty()) << "views for all reach nobody while the game waits";

    const Exchange alliedJoin = sides[ALLIES]->ask(Id::JOIN_GAME, nationList(ALLIED_NATIONS));
    ASSERT_TRUE(alliedJoin.accepted());
    const std::vector<uint32_t> opening{View::START_GAME.value(), View::START_RESEARCH.value(),
                                        View::UPDATE_TURN.value(), View::REFRESH.value(), View::REFRESH.value()};
    auto alliedOpening = alliedJoin.kinds();
    ASSERT_FALSE(alliedOpening.empty());
    EXPECT_EQ(alliedOpening.front(), View::OPEN_VIEW.value());
    EXPECT_EQ(std::vector<uint32_t>(alliedOpening.begin() + 1, alliedOpening.end()), opening);
    EXPECT_EQ(viewKinds(sides[AXIS]->views()), opening);

    play(RESEARCH);
    play(PURCHASE);

    const std::string map = gameMap();
    ASSERT_TRUE(sides[AXIS]->ask(Id::SAVE_GAME, saveBody("opening.zel")).accepted());
    const std::string local = m_data.path() + "/local.zel";
    ASSERT_TRUE(sides[ALLIES]->ask(Id::SAVE_GAME, saveBody(local)).accepted());
    const std::string saved = fileText(savesFolder() + "/opening.zel");
    EXPECT_EQ(fileText(local), saved);
    EXPECT_EQ(reasonOf(sides[ALLIES]->ask(Id::SAVE_GAME, saveBody(local)).response.value_or("")), 8U)
        << "a file is in the way";

    const Exchange closed = sides[AXIS]->ask(Id::CLOSE_GAME);
    ASSERT_TRUE(closed.accepted());
    EXPECT_EQ(closed.kinds(), std::vector<uint32_t>{View::CLOSE_VIEW.value()});
    ASSERT_TRUE(sides[ALLIES]->ask(Id::QUIT_GAME).accepted());
    sides[AXIS]->finish();
    sides[ALLIES]->finish();
    ASSERT_EQ(m_server->program().wait(), 0);

    m_server = startServer();
    seatBothSides();
    ASSERT_TRUE(sides[AXIS]->ask(Id::OPEN_GAME, textBody("opening.zel")).accepted());
    ASSERT_TRUE(sides[AXIS]->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
    const Exchange resumed = sides[ALLIES]->ask(Id::JOIN_GAME, nationList(ALLIED_NATIONS));
    ASSERT_TRUE(resumed.accepted());
    const auto resumedKinds = resumed.kinds();
    ASSERT_GE(resumedKinds.size(), 3U);
    EXPECT_EQ(resumedKinds[1], View::START_GAME.value());
    EXPECT_EQ(resumedKinds[2], View::START_PURCHASING.value()) << "the game goes on in the phase it was saved in";
    sides[AXIS]->views();
    EXPECT_EQ(gameMap(), map);

    ASSERT_TRUE(sides[AXIS]->ask(Id::SAVE_GAME, saveBody("again.zel")).accepted());
    EXPECT_EQ(fileText(savesFolder() + "/again.zel"), saved);
}

TEST_F(ScriptedGameTest, AFileThatIsNotThereIsReportedAndTheGameGoesOn)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    const Exchange missing = sides[AXIS]->ask(Id::OPEN_GAME, textBody("missing.zel"));
    EXPECT_FALSE(missing.accepted());
    EXPECT_EQ(reasonOf(missing.response.value_or("")), 7U);
    play(RESEARCH);
}

TEST_F(ScriptedGameTest, TheFirstTurnPassesThroughEveryPhaseToTheNextNation)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    play(RESEARCH);
    play(PASSING_PHASES);
    EXPECT_FALSE(sides[ALLIES]->ask(Id::END_ACTION).accepted()) << "no longer the allies' turn";
    play(GERMAN_RESEARCH);
}

} // namespace
} // namespace test
