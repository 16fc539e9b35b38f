#include "tests/e2e/E2eFixture.h"
#include "tests/server/model/ModelTestSupport.h"

#include "foundation/SystemFile.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/GameModel.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace test {
namespace {

using Id = GameMasterRequestId;
using View = ViewRequestId;

// Rounds played before the game is saved; few enough to keep the run to seconds.
constexpr int ROUNDS = 2;

// Reads the server's view echo until the round limit or the end of the game: a round begins
// when the turn passes to the first nation's research.
struct GameWatch {
    int roundsBegun = 0;
    bool won = false;
    bool stalled = false;

    void follow(ProgramRun& server)
    {
        static const std::regex TURN("<Id>25</Id><ActionId>([0-9]+)</ActionId><NationId>([0-9]+)</NationId>");
        std::string phase;
        while (roundsBegun <= ROUNDS && !won) {
            const auto line = server.nextLine(std::chrono::seconds(30));
            if (!line) {
                stalled = true;
                return;
            }
            const auto kind = viewKind(*line);
            won = kind == View::STOP_GAME.value();
            std::smatch match;
            if (kind == View::UPDATE_TURN.value() && std::regex_search(*line, match, TURN)) {
                const std::string now = match[1].str() + "/" + match[2].str();
                if (now != phase && now == "2/6")
                    ++roundsBegun;
                phase = now;
            }
        }
    }
};

// The whole board's value, the most a nation could collect in one round.
uint32_t boardValue(const GameModel& model)
{
    uint32_t total = 0;
    for (Territory* territory : drain(model.territories()))
        total += territory->value();
    return total;
}

class RobotsGameTest : public E2eTest {
protected:
    std::unique_ptr<ProgramRun> robot(const std::string& name)
    {
        return std::make_unique<ProgramRun>(ZEL_LUA, std::vector<std::string>{ZEL_REFERENCE_SCRIPT},
                                            m_logs.path() + "/" + name + ".txt");
    }

    // The saved board against the standard setup it grew from.
    void expectConsistent(const std::string& path, int rounds)
    {
        GameModel saved;
        ASSERT_TRUE(SavedGame::open(SystemFile(path), saved)) << "every stack on a territory of the board";
        GameModel start;
        start.newGame(StandardGameData());

        std::vector<uint32_t> order;
        for (Nation* nation : drainRange(saved.turnOrder()))
            order.push_back(nation->nationId().value());
        std::vector<uint32_t> standardOrder;
        for (Nation* nation : drainRange(start.turnOrder()))
            standardOrder.push_back(nation->nationId().value());
        EXPECT_EQ(order, standardOrder);

        EXPECT_EQ(drain(saved.territories()).size(), drain(start.territories()).size());
        const uint32_t collectable = boardValue(start) * static_cast<uint32_t>(rounds + 1);
        for (Nation* nation : drainRange(start.turnOrder())) {
            SCOPED_TRACE(nation->nationId().value());
            EXPECT_LE(saved.nation(nation->nationId())->treasury(), nation->treasury() + collectable);
            EXPECT_LE(saved.nation(nation->nationId())->production(), boardValue(start));
        }
        std::map<uint32_t, uint32_t> units;
        for (CombatUnit* unit : drain(saved.combatUnits())) {
            EXPECT_GT(unit->count(), 0U) << "a stack of no units on the board";
            EXPECT_NE(unit->nation()->nationId(), NationId::NEUTRAL);
            units[unit->nation()->nationId().value()] += unit->count() + unit->cargoCount();
        }
        for (Nation* nation : drainRange(start.turnOrder()))
            EXPECT_GT(units[nation->nationId().value()], 0U) << "nation " << nation->nationId().value() << " has no units left";
    }
};

TEST_F(RobotsGameTest, TwoReferenceRobotsPlayRoundsWithoutStallingAndLeaveAConsistentSavedGame)
{
    m_server = startServer();
    ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG VIEW"}, m_logs.path() + "/rexx.txt");
    ASSERT_EQ(echo.wait(), 0) << echo.errors();
    // The game is open before the robots come, so each joins one side of it.
    auto host = client("host", Transport::PORT);
    ASSERT_TRUE(host->ask(Id::NEW_GAME).accepted());
    auto first = robot("robot-1");
    auto second = robot("robot-2");

    GameWatch watch;
    watch.follow(m_server->program());
    ASSERT_FALSE(watch.stalled) << "no view for 30 seconds";
    EXPECT_TRUE(watch.won || watch.roundsBegun > ROUNDS);

    const std::string saved = m_data.path() + "/robots.zel";
    ASSERT_TRUE(host->ask(Id::SAVE_GAME, saveBody(saved)).accepted());
    ASSERT_TRUE(host->ask(Id::QUIT_GAME).accepted());
    // A port client lets the server finish by leaving once it has heard of the end.
    host->finish();
    EXPECT_EQ(first->wait(), 0) << first->errors();
    EXPECT_EQ(second->wait(), 0) << second->errors();
    EXPECT_EQ(m_server->program().wait(), 0) << m_server->program().errors();

    expectConsistent(saved, watch.roundsBegun);
}

} // namespace
} // namespace test
