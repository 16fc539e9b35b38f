/*
 * Checks the referee's dice rules against scripted faces: hits in attack and defence, raid damage,
 * and research with its costs. Each test that rolls loads the faces first and then calls the
 * referee, which takes them one by one. Most also check that none are left, so both the result and
 * the number of dice rolled are fixed. Attack, raid and research rules look at the current nation,
 * so the fixture gives technologies to some nations and the tests switch between them.
 */
#include "tests/server/rules/RulesFixture.h"

namespace {

class DiceRulesTest : public RulesTest {
protected:
    DiceRulesTest()
    {
        // Only Japan gets Heavy Bombers, so making it or Germany current turns the three-dice rule
        // on or off.
        nation(NationId::JAPAN)->addTechnology(TechnologyId::HEAVY_BOMBERS);
        // The current nation's defence technologies never count for a defender.
        nation(NationId::GERMANY)->addTechnology(TechnologyId::JET_POWER);
        nation(NationId::GERMANY)->addTechnology(TechnologyId::SUPER_SUBMARINES);
        nation(NationId::UNITED_STATES)->addTechnology(TechnologyId::JET_POWER);
        nation(NationId::UNITED_STATES)->addTechnology(TechnologyId::SUPER_SUBMARINES);
    }
};

// Germany attacks without Heavy Bombers, Japan with them; the United Kingdom defends without
// technologies, the United States with Jet Power and Super Submarines.
TEST_F(DiceRulesTest, HitsOfAttackAndDefenceRolls)
{
    enum Roll { ATTACK, DEFENCE, DEFENCE_WITH_TECHNOLOGY };
    struct Case {
        const char* what;
        Roll roll;
        uint32_t type;
        uint32_t count;
        // Switches both sides at once: Japan attacks and the United States defends when true,
        // Germany and the United Kingdom when false.
        bool technologies;
        std::vector<uint32_t> faces;
        uint32_t hits;
    };
    // A die hits when its face is no higher than the unit's value. Three heavy bombers roll nine
    // dice against a value of 4; of 4, 5, 1, 6, 2, 3, 4, 5, 6 the faces 4, 1, 2, 3 and 4 hit,
    // which makes 5. Units without a value, and counts of 0, have an empty script because no die
    // may be rolled for them.
    const Case cases[] = {
        {"infantry attack hits on 1", ATTACK, 1, 3, false, {1, 2, 1}, 2},
        {"armour attack hits on 3 or less", ATTACK, 2, 4, false, {3, 4, 1, 6}, 2},
        {"transport attacks with no die", ATTACK, 10, 5, false, {}, 0},
        {"a count of 0 rolls nothing", ATTACK, 8, 0, false, {}, 0},
        {"a bomber rolls one die", ATTACK, 7, 2, false, {4, 5}, 1},
        {"heavy bombers roll three dice each", ATTACK, 7, 3, true, {4, 5, 1, 6, 2, 3, 4, 5, 6}, 5},
        {"heavy bombers add no die to fighters", ATTACK, 6, 2, true, {3, 4}, 1},
        {"anti-aircraft fire hits on 1", DEFENCE, 5, 3, false, {1, 2, 6}, 1},
        {"defending fighter hits on 4", DEFENCE_WITH_TECHNOLOGY, 6, 2, false, {5, 4}, 1},
        {"jet power fighter hits on 5", DEFENCE_WITH_TECHNOLOGY, 6, 2, true, {5, 6}, 1},
        {"submarine hits on 2", DEFENCE_WITH_TECHNOLOGY, 9, 2, false, {2, 3}, 1},
        {"super submarine hits on 3", DEFENCE_WITH_TECHNOLOGY, 9, 2, true, {3, 4}, 1},
        {"complex never defends", DEFENCE_WITH_TECHNOLOGY, 3, 2, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeCurrent(c.technologies ? NationId::JAPAN : NationId::GERMANY);
        Nation* owner = nation(c.technologies ? NationId::UNITED_STATES : NationId::UNITED_KINGDOM);
        faces.script(c.faces);
        UnitType type(c.type);
        // Only the last form is told who defends; plain defence rolls and attacks take just a type
        // and a count.
        uint32_t hits = c.roll == ATTACK ? referee.attackRoll(type, c.count)
            : c.roll == DEFENCE          ? referee.defenceRoll(type, c.count)
                                         : referee.defenceRollWithTechnology(owner, type, c.count);
        EXPECT_EQ(hits, c.hits);
        // A face left over would mean that too few dice were rolled, even if the hits happen to
        // match.
        EXPECT_EQ(faces.left(), 0u);
    }
}

TEST_F(DiceRulesTest, CountHitsRollsNothingForValueOrDiceZero)
{
    faces.script({});
    EXPECT_EQ(referee.countHits(0, 5), 0u);
    EXPECT_EQ(referee.countHits(4, 0), 0u);
    // A value of 6 hits with any face, so all three dice count.
    faces.script({6, 6, 5});
    EXPECT_EQ(referee.countHits(6, 3), 3u);
}

TEST_F(DiceRulesTest, RaidDamageIsTheSumOfTheDice)
{
    struct Case {
        const char* what;
        bool heavyBombers;
        uint32_t bombers;
        std::vector<uint32_t> faces;
        uint32_t damage;
    };
    // Damage adds up the faces themselves instead of counting hits: two heavy bombers roll six
    // dice, and 1 + 2 + 3 + 4 + 5 + 6 = 21.
    const Case cases[] = {
        {"no bombers, no dice", false, 0, {}, 0},
        {"one die per bomber", false, 2, {6, 3}, 9},
        {"heavy bombers roll three each", true, 2, {1, 2, 3, 4, 5, 6}, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeCurrent(c.heavyBombers ? NationId::JAPAN : NationId::GERMANY);
        faces.script(c.faces);
        EXPECT_EQ(referee.rollDamage(c.bombers), c.damage);
        EXPECT_EQ(faces.left(), 0u);
    }
}

TEST_F(DiceRulesTest, SingleDieIsTheScriptedFace)
{
    faces.script({4});
    EXPECT_EQ(referee.rollDie(), 4u);
}

TEST_F(DiceRulesTest, ResearchCostAndAffording)
{
    EXPECT_EQ(referee.researchCost(0), 0u);
    // Each research die costs 5, so 7 dice cost 35.
    EXPECT_EQ(referee.researchCost(7), 35u);
    // Germany holds 30.
    EXPECT_TRUE(referee.canAfford(0));
    EXPECT_TRUE(referee.canAfford(30));
    EXPECT_FALSE(referee.canAfford(31));
    // Empties the treasury, where a cost of 0 must still be affordable.
    nation(NationId::GERMANY)->withdraw(30);
    EXPECT_TRUE(referee.canAfford(0));
    EXPECT_FALSE(referee.canAfford(1));
}

TEST_F(DiceRulesTest, ResearchGainsTechnologiesForTheCurrentNation)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> owned;
        uint32_t dice;
        std::vector<uint32_t> faces;
        std::vector<uint32_t> gained;
    };
    // The first faces are the research dice, and each six earns one technology. If there are fewer
    // sixes than technologies lacking, further dice name them, and a face already held is rolled
    // again: with 1 and 4 held, 6, 6, 2 earns two, then 1 and 4 are passed over and 3 and 5
    // gained. Once the sixes cover everything lacking, all of it is granted in ascending order
    // without more dice.
    const Case cases[] = {
        {"no six, nothing", {}, 3, {1, 5, 2}, {}},
        {"no dice, nothing", {}, 0, {}, {}},
        {"one six, the next die names it", {}, 2, {6, 3, 4}, {4}},
        {"a held technology is rolled again", {1, 4}, 3, {6, 6, 2, 1, 4, 3, 5}, {3, 5}},
        {"a technology gained here counts as held", {}, 2, {6, 6, 2, 2, 5}, {2, 5}},
        {"five held and a six: the last one, no more dice", {1, 2, 3, 5, 6}, 1, {6}, {4}},
        {"two held and four sixes: all four lacking, in order", {6, 2}, 4, {6, 6, 6, 6}, {1, 3, 4, 5}},
        {"more sixes than lacking", {1, 2, 3, 4}, 3, {6, 6, 6}, {5, 6}},
        {"all held and a six", {1, 2, 3, 4, 5, 6}, 1, {6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the technologies given by the fixture and by the previous case. Germany is the
        // current nation again after this, so research counts for it.
        model.newGame(TestSetup());
        Nation* researcher = nation(NationId::GERMANY);
        for (uint32_t technology : c.owned)
            researcher->addTechnology(TechnologyId(technology));
        faces.script(c.faces);

        std::vector<uint32_t> gained;
        for (const TechnologyId& technology : referee.research(c.dice))
            gained.push_back(technology.value());
        EXPECT_EQ(gained, c.gained);
        EXPECT_EQ(faces.left(), 0u);

        // The nation lists technologies in the order they were gained, not sorted: holding 6 and 2
        // and gaining the rest gives 6, 2, 1, 3, 4, 5.
        std::vector<uint32_t> held = c.owned;
        held.insert(held.end(), c.gained.begin(), c.gained.end());
        std::vector<uint32_t> list;
        for (TechnologyRange range = researcher->technologies(); range.hasNext();)
            list.push_back(range.next().value());
        EXPECT_EQ(list, held);
        EXPECT_EQ(nation(NationId::JAPAN)->technologyCount(), 0u);
    }
}

} // namespace
