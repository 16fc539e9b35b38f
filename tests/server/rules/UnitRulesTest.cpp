/*
 * Checks the figures and classes the rules give each unit type, through tables that mostly run
 * over types 1 to 12, where 12 is no real unit and must give zeros and false. The main thing kept
 * apart is whose technology counts. Prices and rocket fire follow the current nation, while
 * defence follows the nation passed in, so the tests give technologies to one nation and vary
 * which nation is current or asked about.
 */
#include "tests/server/rules/RulesFixture.h"

namespace {

using UnitRulesTest = RulesTest;

TEST_F(UnitRulesTest, CostsWithAndWithoutIndustrialTechnology)
{
    struct Case {
        uint32_t type;
        uint32_t cost;
        uint32_t withTechnology;
    };
    // The technology takes 1 off each price, so armour falls from 5 to 4. Types that cost 0 must
    // stay at 0, since subtracting from an unsigned zero would wrap to a huge price.
    const Case cases[] = {
        {1, 3, 2}, {2, 5, 4}, {3, 0, 0}, {4, 15, 14}, {5, 5, 4}, {6, 12, 11},
        {7, 15, 14}, {8, 24, 23}, {9, 8, 7}, {10, 8, 7}, {11, 18, 17}, {0, 0, 0}, {12, 0, 0},
    };
    // Another nation's technology changes nothing: the current nation's prices count.
    nation(NationId::UNITED_KINGDOM)->addTechnology(TechnologyId::INDUSTRIAL_TECHNOLOGY);
    for (const Case& c : cases) {
        SCOPED_TRACE("unit type " + std::to_string(c.type));
        EXPECT_EQ(referee.unitCost(UnitType(c.type)), c.cost);
    }
    // The same table runs again with only the current nation changed; the technology was already
    // held during the first pass.
    makeCurrent(NationId::UNITED_KINGDOM);
    for (const Case& c : cases) {
        SCOPED_TRACE("with technology, unit type " + std::to_string(c.type));
        EXPECT_EQ(referee.unitCost(UnitType(c.type)), c.withTechnology);
    }
}

TEST_F(UnitRulesTest, AttackAndDefenceValues)
{
    struct Case {
        uint32_t type;
        uint32_t attack;
        uint32_t defence;
        uint32_t defenceWithAllTechnologies;
    };
    // With all technologies only two defences rise: type 6 from 4 to 5 and type 9 from 2 to 3.
    const Case cases[] = {
        {1, 1, 2, 2}, {2, 3, 2, 2}, {3, 0, 0, 0}, {4, 0, 0, 0}, {5, 0, 1, 1}, {6, 3, 4, 5},
        {7, 4, 1, 1}, {8, 4, 4, 4}, {9, 2, 2, 3}, {10, 0, 1, 1}, {11, 1, 3, 3}, {12, 0, 0, 0},
    };
    Nation* plain = nation(NationId::GERMANY);
    Nation* advanced = nation(NationId::UNITED_KINGDOM);
    for (uint32_t technology = 1; technology <= 6; ++technology)
        advanced->addTechnology(TechnologyId(technology));
    // The current nation holds every technology; only the owner's count for defence.
    makeCurrent(NationId::UNITED_KINGDOM);
    for (const Case& c : cases) {
        SCOPED_TRACE("unit type " + std::to_string(c.type));
        UnitType type(c.type);
        // The plain values take no nation and must stay at their base even though the current
        // nation holds every technology.
        EXPECT_EQ(referee.attackValue(type), c.attack);
        EXPECT_EQ(referee.defenceValue(type), c.defence);
        EXPECT_EQ(referee.defenceValueWithTechnology(plain, type), c.defence);
        EXPECT_EQ(referee.defenceValueWithTechnology(advanced, type), c.defenceWithAllTechnologies);
    }
}

TEST_F(UnitRulesTest, EachTechnologyRaisesOnlyItsOwnDefence)
{
    Nation* owner = nation(NationId::JAPAN);
    owner->addTechnology(TechnologyId::JET_POWER);
    EXPECT_EQ(referee.defenceValueWithTechnology(owner, UnitType::FIGHTER), 5u);
    // Checked between the two additions, so a technology that raised both types would be caught
    // here.
    EXPECT_EQ(referee.defenceValueWithTechnology(owner, UnitType::SUBMARINE), 2u);
    owner->addTechnology(TechnologyId::SUPER_SUBMARINES);
    EXPECT_EQ(referee.defenceValueWithTechnology(owner, UnitType::SUBMARINE), 3u);
    EXPECT_EQ(referee.defenceValue(UnitType::SUBMARINE), 2u);
    EXPECT_EQ(referee.defenceValue(UnitType::FIGHTER), 4u);
}

TEST_F(UnitRulesTest, UnitClasses)
{
    struct Case {
        uint32_t type;
        bool land, air, sea, combat, nonAirCombat, armour, transport;
    };
    // The classes overlap in places that are easy to get wrong. The gun (5) is a land unit but no
    // combat unit, the complexes (3 and 4) belong to no class, and type 11 is no transport
    // although it can carry cargo. The transport (10) counts as a combat unit even with an attack
    // value of 0.
    const Case cases[] = {
        {1, true, false, false, true, true, false, false},
        {2, true, false, false, true, true, true, false},
        {3, false, false, false, false, false, false, false},
        {4, false, false, false, false, false, false, false},
        {5, true, false, false, false, false, false, false},
        {6, false, true, false, true, false, false, false},
        {7, false, true, false, true, false, false, false},
        {8, false, false, true, true, true, false, false},
        {9, false, false, true, true, true, false, false},
        {10, false, false, true, true, true, false, true},
        {11, false, false, true, true, true, false, false},
        {12, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unit type " + std::to_string(c.type));
        UnitType type(c.type);
        EXPECT_EQ(referee.isLandUnit(type), c.land);
        EXPECT_EQ(referee.isAirUnit(type), c.air);
        EXPECT_EQ(referee.isSeaUnit(type), c.sea);
        EXPECT_EQ(referee.isCombatUnit(type), c.combat);
        EXPECT_EQ(referee.isNonAirCombatUnit(type), c.nonAirCombat);
        EXPECT_EQ(referee.isArmour(type), c.armour);
        EXPECT_EQ(referee.isTransport(type), c.transport);
    }
}

// Rockets make the anti-aircraft gun an attacker, but only for the current nation.
TEST_F(UnitRulesTest, AttackersAndRocketsWithAndWithoutRockets)
{
    nation(NationId::UNITED_KINGDOM)->addTechnology(TechnologyId::ROCKETS);
    for (bool rockets : {false, true}) {
        // Nation 4 holds rockets in both passes, so the first pass shows that another nation's
        // rockets do not arm the gun of the current one.
        makeCurrent(rockets ? NationId::UNITED_KINGDOM : NationId::GERMANY);
        for (uint32_t value = 1; value <= 12; ++value) {
            SCOPED_TRACE("rockets " + std::to_string(rockets) + ", unit type " + std::to_string(value));
            UnitType type(value);
            bool gun = value == 5;
            EXPECT_EQ(referee.canFireRockets(type), gun && rockets);
            // The expected answer is built from isCombatUnit(), which the test above checks
            // against literals, so the gun is the one type whose answer may change between the
            // passes.
            EXPECT_EQ(referee.canAttack(type), referee.isCombatUnit(type) || (gun && rockets));
        }
    }
}

TEST_F(UnitRulesTest, CargoCapacityAndSize)
{
    struct Case {
        uint32_t type;
        uint32_t count;
        uint32_t capacity;
        uint32_t size;
    };
    // Both figures grow with the count. Types 10 and 11 carry 2 each, infantry and fighters take
    // 1, armour and guns take 2, so three armour (6) just fill three transports (6). A count of 0
    // gives no capacity, and bombers, battleships and complexes have size 0.
    const Case cases[] = {
        {10, 1, 2, 0}, {10, 3, 6, 0}, {11, 1, 2, 0}, {11, 0, 0, 0}, {1, 2, 0, 2}, {6, 2, 0, 2},
        {2, 1, 0, 2}, {2, 3, 0, 6}, {5, 1, 0, 2}, {7, 2, 0, 0}, {8, 4, 0, 0}, {3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unit type " + std::to_string(c.type) + " count " + std::to_string(c.count));
        EXPECT_EQ(referee.cargoCapacity(UnitType(c.type), c.count), c.capacity);
        EXPECT_EQ(referee.cargoSize(UnitType(c.type), c.count), c.size);
    }
}

} // namespace
