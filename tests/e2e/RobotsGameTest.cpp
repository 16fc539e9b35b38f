#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/GameLedger.h"
#include "tests/e2e/RobotsGame.h"
#include "tests/server/model/ModelTestSupport.h"

#include "foundation/system/SystemFile.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/GameModel.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace test {
namespace {

// Rounds played; few enough to keep the run to seconds.
constexpr int ROUNDS = 2;

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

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
    ~RobotsGameTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    // Every program of the game ends well once the host has quit it.
    void expectQuit(RobotsGame& game)
    {
        ASSERT_TRUE(game.quit());
        expectEnded(game);
    }

    void expectEnded(RobotsGame& game)
    {
        for (int index = 0; index < RobotsGame::ROBOTS; ++index)
            EXPECT_EQ(game.robot(index).wait(), 0) << game.robot(index).errors();
        EXPECT_EQ(game.server().wait(), 0) << game.server().errors();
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

TEST_F(RobotsGameTest, TwoReferenceRobotsPlayRoundsWithoutStallingAndKeepTheirTotalsConsistentEveryRound)
{
    RobotsGame game(m_logs.path());
    ASSERT_EQ(game.startFailure(), "");

    // Saved as each round begins; the last is the board after all the rounds.
    std::vector<std::string> saves;
    const GameWatch watch = game.play(ROUNDS, [&](int round) {
        saves.push_back(m_data.path() + "/round-" + std::to_string(round) + ".zel");
        EXPECT_TRUE(game.save(saves.back()).accepted()) << "round " << round;
    });
    ASSERT_FALSE(watch.stalled) << "no view for 30 seconds";
    EXPECT_TRUE(watch.won || watch.roundsBegun > ROUNDS);
    expectQuit(game);

    EXPECT_EQ(saves.size(), static_cast<size_t>(watch.roundsBegun));
    for (size_t index = 0; index < saves.size(); ++index) {
        SCOPED_TRACE(saves[index]);
        expectConsistent(saves[index], static_cast<int>(index));
        if (index > 0) {
            EXPECT_NE(fileText(saves[index]), fileText(saves[index - 1])) << "the game went on between the saves";
        }
    }
}

// Whole games on dice seeds of the tournament whose games end soon enough for every run, and
// see battles on land and at sea: won within the rounds, and every saved round adds up.
struct WholeGame {
    const char* seed;
    int rounds;
};

class RobotsWholeGameTest : public RobotsGameTest, public ::testing::WithParamInterface<WholeGame> {};

TEST_P(RobotsWholeGameTest, IsWonWithBattlesOnLandAndAtSeaAndEveryRoundAddsUp)
{
    // A whole game takes longer than the fixture allows.
    Watchdog whole{300};
    ::setenv("ZEL_DICE_SEED", GetParam().seed, 1);
    RobotsGame game(m_logs.path(), true);
    ASSERT_EQ(game.startFailure(), "");
    GameLedger ledger;
    const BookedGame booked = playBooked(game, GetParam().rounds, m_data.path(), ledger);
    ASSERT_FALSE(booked.watch.stalled) << "no view for 30 seconds";
    EXPECT_TRUE(booked.watch.won) << booked.watch.roundsBegun << " rounds";
    EXPECT_EQ(booked.unanswered, std::vector<int>{}) << "rounds whose save had no response";
    EXPECT_NE(ledger.winner(), 0U);
    EXPECT_GT(ledger.battles().land, 0);
    EXPECT_GT(ledger.battles().sea, 0);
    EXPECT_EQ(ledger.failures(), std::vector<std::string>{});
    EXPECT_TRUE(booked.quit);
    expectEnded(game);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RobotsWholeGameTest, ::testing::Values(WholeGame{"9120", 40}, WholeGame{"4828", 40}),
                         [](const ::testing::TestParamInfo<WholeGame>& info) { return std::string("Seed") + info.param.seed; });

// The robots decide alike on alike boards, so with one seed the server rolls alike and the first
// round repeats view by view.
TEST_F(RobotsGameTest, OneDiceSeedPlaysTheSameGameTwice)
{
    ::setenv("ZEL_DICE_SEED", "2026", 1);
    std::vector<std::string> echoes[2];
    for (std::vector<std::string>& echo : echoes) {
        RobotsGame game(m_logs.path() + "/game-" + std::to_string(&echo - echoes + 1));
        ASSERT_EQ(game.startFailure(), "");
        const GameWatch watch = game.play(1, {}, &echo);
        ASSERT_FALSE(watch.stalled) << "no view for 30 seconds";
        expectQuit(game);
    }
    ASSERT_EQ(echoes[0].size(), echoes[1].size());
    for (size_t index = 0; index < echoes[0].size(); ++index)
        ASSERT_EQ(echoes[0][index], echoes[1][index]) << "view " << index;
}

} // namespace
} // namespace test
