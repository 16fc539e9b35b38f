/*
 * Runs the rules on the full built-in map instead of the small test board, to show that map data
 * and rules agree on the impassable sea zone, the straits, the capitals and the victory checks.
 * Each test gets a freshly loaded model with the Soviet Union current, and then only asks
 * questions, so the answers describe the starting position.
 */
#include "server/model/GameModel.h"
#include "server/model/StandardGameData.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/rules/RecordingGuiBridge.h"

#include <gtest/gtest.h>

namespace {

// The rules on the built-in map, as a new game starts it (the Soviet Union first).
class StandardBoardRulesTest : public ::testing::Test {
protected:
    StandardBoardRulesTest()
    {
        model.newGame(StandardGameData());
        model.setCurrentNation(NationId::SOVIET_UNION);
    }

    Territory& territory(uint32_t id) { return *model.territory(TerritoryId(id)); }

    GameModel model;
    Dice dice{5489u};
    RecordingGuiBridge bridge;
    // Declared last because members are built in declaration order and this one takes the other
    // three.
    SequencedReferee referee{dice, model, bridge};
};

TEST_F(StandardBoardRulesTest, NothingEntersTheImpassableSeaZone)
{
    for (uint32_t type = 1; type <= 11; ++type) {
        SCOPED_TRACE("unit type " + std::to_string(type));
        EXPECT_FALSE(referee.mayEnter(territory(5), UnitType(type)));
    }
    // A battleship is let into an ordinary sea zone, so the refusals above cannot come from a rule
    // that refuses everything.
    EXPECT_TRUE(referee.mayEnter(territory(7), UnitType::BATTLESHIP));
}

// 86 belongs to the United States, 37 and 114 to the United Kingdom.
TEST_F(StandardBoardRulesTest, StraitsAtTheStart)
{
    struct Case {
        uint32_t from;
        uint32_t to;
        NationId mover;
        bool blocked;
    };
    // Each strait is tried in both directions, for enemies of its holder and for nations on the
    // holder's side.
    const Case cases[] = {
        {20, 52, NationId::GERMANY, true}, {52, 20, NationId::JAPAN, true},
        {20, 52, NationId::UNITED_KINGDOM, false}, {52, 20, NationId::UNITED_STATES, false},
        {39, 92, NationId::GERMANY, true}, {92, 39, NationId::JAPAN, true},
        {39, 92, NationId::SOVIET_UNION, false}, {92, 39, NationId::UNITED_KINGDOM, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " for nation "
                     + std::to_string(c.mover.value()));
        EXPECT_EQ(referee.isPassageBlocked(territory(c.from), territory(c.to), model.nation(c.mover)), c.blocked);
    }
    // This form takes the mover from the model: the Soviet Union, on the same side as the holder
    // of 37 and 114, so the strait is open.
    EXPECT_FALSE(referee.isPassageBlockedForCurrent(territory(39), territory(92)));
}

TEST_F(StandardBoardRulesTest, CapitalsAndNoVerdictAtTheStart)
{
    const std::pair<NationId, uint32_t> capitals[] = {
        {NationId::GERMANY, 49}, {NationId::JAPAN, 62}, {NationId::UNITED_KINGDOM, 48},
        {NationId::UNITED_STATES, 41}, {NationId::SOVIET_UNION, 77},
    };
    for (auto [nation, id] : capitals) {
        SCOPED_TRACE("nation " + std::to_string(nation.value()));
        // The first check ties the nation to its territory on the map; the second shows that the
        // nation also holds it when the game starts.
        EXPECT_EQ(referee.capital(nation)->territoryId().value(), id);
        EXPECT_FALSE(referee.hasLostCapital(model.nation(nation)));
    }
    EXPECT_FALSE(referee.team2CapitalVictory());
    EXPECT_FALSE(referee.team1CapitalVictory());
    EXPECT_FALSE(referee.team1EconomicVictory());
}

} // namespace
