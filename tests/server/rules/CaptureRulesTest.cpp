/*
 * Sets up a board, captures one territory through the referee, and checks who owns it, what became
 * of each stack on the board, and which views were sent to the bridge and in what order. The
 * table's letters group the outcomes: a capital taken from its nation, a capital regained, an
 * ally's territory with and without its capital in its own hands, and all remaining captures. Rows
 * without views stand for captures that must have no effect. A separate test covers a nation with
 * no capital at all, where the capture throws and must leave the board untouched.
 */
#include "tests/server/rules/RulesFixture.h"

#include "foundation/ids/bad_id.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Productions at the start: Germany 11, Japan 8, United Kingdom 13, United States 15, Soviet
// Union 8, neutral 3; every treasury 30. Views: "unit <type> of <origin> nation <nation> moves <n>".
struct Stack {
    uint32_t type;
    // The nation the stack was built for, which can differ from the one holding it. The outcome
    // may depend on it: in the first E row the complex of origin 2 goes to nation 2, while that of
    // origin 5 goes to the capturer.
    uint32_t origin;
    uint32_t nation;
    uint32_t territory;
    uint32_t moves;
    uint32_t nationAfter;
    // Stacks that change hands end with 0 moves, except the complex that goes home in the first E
    // row, which keeps its 1.
    uint32_t movesAfter;
};

struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> occupied;  // territory, holder before the capture
    std::vector<Stack> stacks;
    uint32_t site;
    uint32_t capturer;
    // Not always the capturer: in D nation 5 takes territory 8, but it ends up with nation 4.
    uint32_t ownerAfter;
    // Compared in order and with repeats, as one capture may show the same stack or territory
    // twice. An empty list also means the site must not be marked as conquered.
    std::vector<std::string> views;
};

// The figures follow from the starting values. In the first row territory 48 is worth 8, so nation
// 4 drops from 13 to 5 and nation 1 rises from 11 to 19, while the treasury of 30 moves over and
// makes 60. Territory 8 is worth 2: in C nation 1 holds both, 11 + 8 + 2 = 21, and is left with 19
// as nation 5 goes from 15 to 17.
const Case CASES[] = {
    {"A: an enemy takes a capital with its treasury, complex and gun",
     {},
     {{3, 4, 4, 48, 0, 1, 0}, {5, 4, 4, 48, 2, 1, 0}, {2, 1, 1, 48, 1, 1, 1}, {4, 4, 4, 48, 0, 4, 0},
      {1, 4, 4, 37, 1, 4, 1}},
     48, 1, 1,
     {"nation 4 treasury 0 production 5", "unit 3 of 4 nation 1 moves 0", "unit 5 of 4 nation 1 moves 0",
      "territory 48 owner 1", "nation 1 treasury 60 production 19"}},
    {"A: a capital that an ally held for its nation; the nation loses its treasury and is told",
     {{48, 5}},
     {},
     48, 1, 1,
     {"nation 5 treasury 30 production 15", "territory 48 owner 1", "nation 1 treasury 60 production 19",
      "nation 4 treasury 0 production 5"}},
    {"B: a nation retakes its capital; its territories held by allies come back, not those of enemies",
     {{48, 1}, {8, 5}, {37, 1}},
     {{3, 4, 1, 48, 0, 4, 0}, {5, 4, 1, 48, 1, 4, 0}, {4, 1, 1, 48, 0, 1, 0}, {4, 4, 5, 8, 0, 4, 0},
      {5, 5, 5, 8, 1, 4, 0}, {3, 6, 5, 8, 0, 6, 0}, {1, 5, 5, 8, 1, 5, 1}},
     48, 4, 4,
     {"nation 1 treasury 30 production 13", "unit 3 of 4 nation 4 moves 0", "unit 5 of 4 nation 4 moves 0",
      "nation 5 treasury 30 production 15", "unit 4 of 4 nation 4 moves 0", "unit 5 of 5 nation 4 moves 0",
      "unit 3 of 6 nation 6 moves 0", "territory 8 owner 4", "territory 48 owner 4",
      "nation 4 treasury 30 production 11"}},
    {"B: an ally retakes a capital; it and the nation's other territories go back to the nation",
     {{48, 1}, {114, 5}},
     {{3, 4, 1, 48, 0, 4, 0}},
     48, 5, 4,
     {"nation 1 treasury 30 production 11", "unit 3 of 4 nation 4 moves 0", "nation 5 treasury 30 production 16",
      "unit 3 of 4 nation 4 moves 0", "territory 48 owner 4", "nation 5 treasury 30 production 15",
      "territory 114 owner 4", "territory 48 owner 4", "nation 5 treasury 30 production 15",
      "nation 4 treasury 30 production 13"}},
    {"C: the nation's capital is lost, so the ally keeps what it takes",
     {{48, 1}, {8, 1}},
     {{3, 4, 1, 8, 0, 5, 0}, {4, 4, 1, 8, 0, 5, 0}, {5, 1, 1, 8, 1, 5, 0}, {2, 5, 5, 8, 1, 5, 1}},
     8, 5, 5,
     {"nation 1 treasury 30 production 19", "unit 3 of 4 nation 5 moves 0", "unit 4 of 4 nation 5 moves 0",
      "unit 5 of 1 nation 5 moves 0", "territory 8 owner 5", "nation 5 treasury 30 production 17"}},
    {"D: the nation holds its capital, so its territory goes straight back to it",
     {{8, 1}},
     {{3, 4, 1, 8, 0, 4, 0}, {4, 1, 1, 8, 1, 4, 0}, {5, 1, 1, 8, 1, 4, 0}, {2, 5, 5, 8, 1, 5, 1}},
     8, 5, 4,
     {"nation 1 treasury 30 production 11", "unit 3 of 4 nation 4 moves 0", "unit 4 of 1 nation 4 moves 0",
      "unit 5 of 1 nation 4 moves 0", "territory 8 owner 4", "nation 5 treasury 30 production 15",
      "nation 4 treasury 30 production 13"}},
    {"E: an enemy territory; a complex of the capturer's team goes home, others change side",
     {},
     {{3, 4, 4, 8, 1, 1, 0}, {4, 2, 4, 8, 1, 2, 1}, {4, 5, 4, 8, 1, 1, 0}, {5, 4, 4, 8, 1, 1, 0}},
     8, 1, 1,
     {"nation 4 treasury 30 production 11", "unit 3 of 4 nation 1 moves 0", "unit 4 of 2 nation 2 moves 1",
      "unit 4 of 5 nation 1 moves 0", "unit 5 of 4 nation 1 moves 0", "territory 8 owner 1",
      "nation 1 treasury 30 production 13"}},
    {"E: a neutral territory goes to the taker with its value",
     {},
     {},
     1, 6, 6,
     {"nation 3 treasury 30 production 0", "territory 1 owner 6", "nation 6 treasury 30 production 11"}},
    {"E: the original owner's ally takes it from the enemy, the original owner being an enemy",
     {{8, 6}},
     {},
     8, 1, 1,
     {"nation 6 treasury 30 production 8", "territory 8 owner 1", "nation 1 treasury 30 production 13"}},
    {"a territory the capturer owns already", {}, {{5, 1, 1, 3, 1, 1, 1}}, 3, 1, 1, {}},
    {"a sea zone", {}, {{10, 4, 4, 7, 1, 4, 1}}, 7, 1, 3, {}},
};

// Lets GoogleTest show the description of a failing row instead of its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

class CaptureRulesTest : public RulesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CaptureRulesTest, OwnersStacksAndViews)
{
    const Case& c = GetParam();
    for (auto [id, holder] : c.occupied)
        occupy(id, NationId(holder));
    // Runs parallel to c.stacks: the checks at the end pair the two by index, so one unit is added
    // per stack.
    std::vector<CombatUnit*> units;
    for (const Stack& stack : c.stacks) {
        CombatUnit* unit = place(UnitType(stack.type), NationId(stack.origin), stack.territory);
        // The unit is placed under its origin first and then given to its holder, which is how
        // captured guns and complexes get onto the board.
        unit->setNation(nation(NationId(stack.nation)));
        unit->setMovesLeft(stack.moves);
        units.push_back(unit);
    }

    referee.captureTerritory(territory(c.site), nation(NationId(c.capturer)));

    EXPECT_EQ(bridge.take(), c.views);
    Territory* site = territory(c.site);
    EXPECT_EQ(site->owner()->nationId().value(), c.ownerAfter);
    // Tied to the views: the territory already owned and the sea zone send none and stay
    // unconquered, while every other row marks its site.
    EXPECT_EQ(site->isConquered(), !c.views.empty());
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE("stack " + std::to_string(i));
        EXPECT_EQ(units[i]->nation()->nationId().value(), c.stacks[i].nationAfter);
        EXPECT_EQ(units[i]->movesLeft(), c.stacks[i].movesAfter);
    }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    // The descriptions contain spaces and colons, which GoogleTest does not accept in test names,
    // so the index and the text go through a helper.
    return testCaseName(info.index, info.param.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureRulesTest, ::testing::ValuesIn(CASES), caseName);

// The ally's own territory held by the enemy while its nation has no capital on the board.
class TestSetupWithoutJapaneseCapital : public TestSetup {
public:
    const TerritoryRecord* territoryRecord(uint32_t index) const override
    {
        const TerritoryRecord* row = TestSetup::territoryRecord(index);
        if (row->territory->value() != 62)
            return row;
        // Works on a copy, so the row of the base class keeps its capital. The pointer returned
        // refers to a member and is valid only while this setup object exists.
        m_plain = *row;
        m_plain.capital = false;
        return &m_plain;
    }

private:
    // Mutable because the override is const but has to store the altered row somewhere that
    // outlives the call.
    mutable TerritoryRecord m_plain{};
};

TEST_F(RulesTest, CaptureOfAnAllysTerritoryWithoutItsCapitalChangesNothing)
{
    // The temporary setup lives until newGame returns, which also covers the altered row it hands
    // out.
    model.newGame(TestSetupWithoutJapaneseCapital());
    occupy(30, NationId::UNITED_KINGDOM);
    Territory* site = territory(30);
    try {
        referee.captureTerritory(site, nation(NationId::GERMANY));
        FAIL() << "Japan has no capital";
    } catch (const bad_id& error) {
        // The name tells which kind of id was rejected, so a bad_id thrown for a territory or unit
        // would not pass.
        EXPECT_STREQ(error.name(), "NationId");
    }
    // The missing capital must be noticed before anything is changed or sent: the owner, the
    // conquered mark and the bridge are all as they were.
    EXPECT_EQ(site->owner()->nationId(), NationId::UNITED_KINGDOM);
    EXPECT_FALSE(site->isConquered());
    EXPECT_TRUE(bridge.take().empty());
}

} // namespace
