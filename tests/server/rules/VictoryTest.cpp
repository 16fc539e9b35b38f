/*
 * Checks the referee's two capital victories and its economic victory against a table of board
 * positions. The test body sets up the holders, the conquered flags and the production of a row,
 * asks the three checks one by one, and then asks the verdict helper twice, as at a turn's end
 * within the round and as at the round's end. The helper restates the order in which the checks
 * count, so a row where several of them hold also pins which team wins.
 */
#include "tests/server/rules/RulesFixture.h"

#include "foundation/ids/TeamId.h"
#include "foundation/ids/VerdictId.h"

#include <optional>

namespace {

// Capitals: Germany 49, Japan 62, United Kingdom 48, United States 41, Soviet Union 77.
struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> occupied;  // territory, holder
    std::vector<uint32_t> conquered;                       // capitals taken this turn
    uint32_t germanProduction;
    uint32_t japaneseProduction;
    bool team2Capitals;
    bool team1Capitals;
    bool team1Economy;
    uint32_t winnerMidRound;  // team whose capital verdict ends a turn within the round, 0 none
    uint32_t winnerAtRoundEnd;  // team whose economic verdict ends the round, 0 none
};

// A capital verdict takes two enemy capitals and the economic one a production of 84, so rows
// stand on both sides of a limit: 44 + 40 = 84 holds, 44 + 39 = 83 does not. A nation whose
// capital is lost adds nothing, so with Japan's gone the 84 must come from Germany alone.
const Case CASES[] = {
    {"nobody has lost anything", {}, {}, 40, 40, false, false, false, 0, 0},
    {"team 2 holds Germany's capital only", {{49, 4}}, {}, 40, 40, false, false, false, 0, 0},
    {"team 2 holds both capitals of team 1", {{49, 4}, {62, 6}}, {}, 40, 40, true, false, false, 2, 0},
    {"Japan holds Germany's capital for it", {{49, 2}, {62, 6}}, {}, 40, 40, false, false, false, 0, 0},
    {"a capital conquered this turn counts as lost", {{49, 2}, {62, 6}}, {49}, 40, 40, true, false, false, 2, 0},
    {"team 1 holds the British and Soviet capitals", {{48, 1}, {77, 2}}, {}, 40, 40, false, true, false, 1, 0},
    {"team 1 holds one capital of team 2", {{48, 1}}, {}, 40, 40, false, false, false, 0, 0},
    {"the United States holds the British capital", {{48, 5}, {77, 2}}, {}, 40, 40, false, false, false, 0, 0},
    {"the neutral nation holds a capital: lost", {{48, 3}, {77, 2}}, {}, 40, 40, false, true, false, 1, 0},
    {"both sides hold two enemy capitals: team 2 is asked first",
     {{49, 4}, {62, 6}, {48, 1}, {77, 2}}, {}, 40, 40, true, true, false, 2, 0},
    {"production 44 and 40 reaches 84", {}, {}, 44, 40, false, false, true, 0, 1},
    {"production 44 and 39 falls short", {}, {}, 44, 39, false, false, false, 0, 0},
    {"Japan's capital lost: only Germany's 44 counts", {{62, 4}}, {}, 44, 40, false, false, false, 0, 0},
    {"Germany alone with 84 and Japan's capital lost", {{62, 4}}, {}, 84, 40, false, false, true, 0, 1},
};

// The board comes from a fixture without a parameter, so the row is added by a second base; TEST_P
// needs both.
class VictoryTest : public RulesTest, public ::testing::WithParamInterface<Case> {};

// gtest finds this by the namespace of Case and prints the sentence for a failed row; without it
// the message would show the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

// The verdict that the end of a turn gives: at the end of a round only the economy counts,
// otherwise first team 2's capitals, then team 1's.
std::optional<std::pair<TeamId, VerdictId>> verdict(Referee& referee, bool endOfRound)
{
    if (endOfRound) {
        if (referee.team1EconomicVictory())
            return std::pair{TeamId::TEAM_1, VerdictId::ECONOMIC_VICTORY};
        return std::nullopt;
    }
    if (referee.team2CapitalVictory())
        return std::pair{TeamId::TEAM_2, VerdictId::MILITARY_VICTORY};
    if (referee.team1CapitalVictory())
        return std::pair{TeamId::TEAM_1, VerdictId::MILITARY_VICTORY};
    return std::nullopt;
}

TEST_P(VictoryTest, ChecksAndVerdicts)
{
    const Case& c = GetParam();
    for (auto [id, holder] : c.occupied)
        occupy(id, NationId(holder));
    for (uint32_t id : c.conquered)
        territory(id)->setConquered(true);
    Nation* germany = nation(NationId::GERMANY);
    Nation* japan = nation(NationId::JAPAN);
    // Taking off the whole production first leaves zero, so the row's figure is the exact total.
    // This comes after the occupations, so nothing they do to production can shift it.
    germany->decreaseProduction(germany->production());
    germany->increaseProduction(c.germanProduction);
    japan->decreaseProduction(japan->production());
    japan->increaseProduction(c.japaneseProduction);

    EXPECT_EQ(referee.team2CapitalVictory(), c.team2Capitals);
    EXPECT_EQ(referee.team1CapitalVictory(), c.team1Capitals);
    EXPECT_EQ(referee.team1EconomicVictory(), c.team1Economy);

    auto expected = [](uint32_t team, const VerdictId& verdict) -> std::optional<std::pair<TeamId, VerdictId>> {
        // Team 0 becomes an empty optional, equal to the nullopt of verdict, and not a pair with a
        // team 0 in it.
        if (team == 0)
            return std::nullopt;
        return std::pair{TeamId(team), verdict};
    };
    EXPECT_EQ(verdict(referee, false), expected(c.winnerMidRound, VerdictId::MILITARY_VICTORY));
    EXPECT_EQ(verdict(referee, true), expected(c.winnerAtRoundEnd, VerdictId::ECONOMIC_VICTORY));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return testCaseName(info.index, info.param.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, VictoryTest, ::testing::ValuesIn(CASES), caseName);

} // namespace
