/*
 * Plays bombing raids on one territory step by step and checks the phase, the casualties, the
 * treasury and the map after them. Units are put in the model first, since create() builds the
 * battle from the plan that invade() filled. From there a raid runs from phase 5, where the
 * defender fires, through 6, where the attacker removes casualties, and 7, where the raiders bomb,
 * to 14, where end() settles the result. Dice are scripted just before the step that rolls them,
 * so the length of each script also tells how many dice that step needs.
 */
#include "server/battle/CombatRaidBattle.h"
#include "tests/server/battle/BattleFixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint32_t SITE = 8; // the United Kingdom's

class RaidBattleTest : public BattleTest {
protected:
    CombatRaidBattle& create()
    {
        // Call this after the units are placed. The battle stays owned by the fixture, so the
        // reference returned is good until the next create() or the end of the test.
        m_battle = std::make_unique<CombatRaidBattle>(referee, model, views, *plan(SITE));
        return *m_battle;
    }

    // A member of the derived class is destroyed before its base, so the battle goes before
    // anything that BattleTest itself holds.
    std::unique_ptr<CombatRaidBattle> m_battle;
};

TEST_F(RaidBattleTest, AntiaircraftFireThenDamageFromTheTreasury)
{
    nation(NationId::GERMANY)->addTechnology(TechnologyId::HEAVY_BOMBERS);
    invade(SITE, UnitType::BOMBER, 4, CombatTarget::INDUSTRY);
    invade(SITE, UnitType::INFANTRY, 1); // a land attack on the same site, fought later
    place(UnitType::COMPLEX, NationId::UNITED_KINGDOM, SITE);
    place(UnitType::INFANTRY, NationId::UNITED_KINGDOM, SITE);
    Nation* owner = nation(NationId::UNITED_KINGDOM);
    // Read before the raid, because the test compares the treasury with its own starting value.
    uint32_t treasury = owner->treasury();
    CombatRaidBattle& battle = create();
    ASSERT_TRUE(begin(battle).isAccepted());
    // The count is of stacks, not units: the four bombers make one, and the infantry is left out
    // of the raid.
    EXPECT_EQ(battle.battle().attackerCount(), 1u);
    EXPECT_EQ(phaseOf(battle), 5u);

    EXPECT_FALSE(fireDefender(battle, america).isAccepted()) << "an ally of the owner";
    faces.script({1, 6, 6, 6}); // one die per raider, a hit on 1
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    EXPECT_EQ(phaseOf(battle), 6u);
    EXPECT_FALSE(killDefender(battle, britain, attacker(battle.battle(), UnitType::BOMBER), 1).isAccepted());
    BattleAttacker* bombers = attacker(battle.battle(), UnitType::BOMBER);
    // One die hit but two bombers are chosen. The choice is taken here and judged in
    // removeCasualties, which refuses it until one bomber is brought back.
    ASSERT_TRUE(killAttacker(battle, bombers, 2).isAccepted());
    EXPECT_EQ(removeCasualties(battle, germany).reason(), ReasonId::TOO_MANY_CASUALTIES);
    ASSERT_TRUE(resurrectAttacker(battle, battle.battle().attackerCasualtyList().next(), 1).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    EXPECT_EQ(phaseOf(battle), 7u);

    // 4 bombers less 1 leaves 3, and with three dice each that makes 9 faces: 18 + 3 + 6 = 27
    // damage.
    faces.script({6, 6, 6, 1, 1, 1, 2, 2, 2}); // three heavy bombers, three dice each
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    EXPECT_EQ(battle.battle().damage(), 27u);
    EXPECT_EQ(phaseOf(battle), 14u);
    // Empties the record, so that the list checked below holds just what end() shows.
    views.take();
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_EQ(owner->treasury(), treasury - 27);
    EXPECT_THAT(unitsIn(SITE, NationId::GERMANY), ElementsAre("3x7"));
    EXPECT_EQ(territory(SITE)->owner()->nationId(), NationId::UNITED_KINGDOM) << "still defended";
    EXPECT_THAT(views.take(), ElementsAre("add 3x7 of 1 in 8", "stop raid 8", "nation 4 treasury 3", "refresh"));
}

TEST_F(RaidBattleTest, DamageStopsAtAnEmptyTreasury)
{
    invade(SITE, UnitType::BOMBER, 2, CombatTarget::INDUSTRY);
    place(UnitType::COMPLEX, NationId::UNITED_KINGDOM, SITE);
    place(UnitType::AA_GUN, NationId::UNITED_KINGDOM, SITE);
    Nation* owner = nation(NationId::UNITED_KINGDOM);
    owner->withdraw(owner->treasury());
    // The treasury is set to exactly 7, below the 12 that two sixes will do. The result must be 0
    // and not an unsigned wrap-around.
    owner->deposit(7);
    CombatRaidBattle& battle = create();
    ASSERT_TRUE(begin(battle).isAccepted());
    faces.script({6, 6});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    // Nothing was hit, yet this step is still what leads from the antiaircraft fire to the
    // bombing.
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    faces.script({6, 6});
    ASSERT_TRUE(fireAttacker(battle).isAccepted());
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_EQ(owner->treasury(), 0u);
    // Only industry and guns stood there: the raiders take the territory.
    EXPECT_EQ(territory(SITE)->owner()->nationId(), NationId::GERMANY);
}

TEST_F(RaidBattleTest, EveryRaiderShotDown)
{
    invade(SITE, UnitType::BOMBER, 1, CombatTarget::INDUSTRY);
    place(UnitType::COMPLEX, NationId::UNITED_KINGDOM, SITE);
    uint32_t treasury = nation(NationId::UNITED_KINGDOM)->treasury();
    CombatRaidBattle& battle = create();
    ASSERT_TRUE(begin(battle).isAccepted());
    faces.script({1});
    ASSERT_TRUE(fireDefender(battle, britain).isAccepted());
    ASSERT_TRUE(killAttacker(battle, attacker(battle.battle(), UnitType::BOMBER), 1).isAccepted());
    ASSERT_TRUE(removeCasualties(battle, germany).isAccepted());
    // With no raider left the bombing of phase 7 is skipped, so the treasury must come out
    // unchanged.
    EXPECT_EQ(phaseOf(battle), 14u);
    ASSERT_TRUE(end(battle).isAccepted());
    EXPECT_THAT(unitsIn(SITE, NationId::GERMANY), IsEmpty());
    EXPECT_EQ(nation(NationId::UNITED_KINGDOM)->treasury(), treasury);
    EXPECT_TRUE(plan(SITE)->hasNoInvaders());
}

TEST_F(RaidBattleTest, NoRaiderNoRaid)
{
    invade(SITE, UnitType::INFANTRY, 1);
    // Building the battle works without raiders; it is begin() that refuses.
    EXPECT_FALSE(begin(create()).isAccepted());
}

// Who may send what: each request from each player, in the phase where it would be taken.
TEST_F(RaidBattleTest, RequestsThatARaidNeverTakes)
{
    invade(SITE, UnitType::BOMBER, 1, CombatTarget::INDUSTRY);
    CombatRaidBattle& battle = create();
    ASSERT_TRUE(begin(battle).isAccepted());
    BattleAttacker* bomber = attacker(battle.battle(), UnitType::BOMBER);
    // Both sides send each request, so that a refusal can't be put down to the wrong player
    // asking.
    for (const GamePlayer* player : {&germany, &britain}) {
        EXPECT_FALSE(beginWithdraw(battle, *player).isAccepted());
        EXPECT_FALSE(withdrawUnit(battle, *player, bomber, 1).isAccepted());
        EXPECT_FALSE(reinstateUnit(battle, *player, bomber, 1).isAccepted());
        EXPECT_FALSE(endWithdraw(battle, *player).isAccepted());
        EXPECT_FALSE(removeWithdrawals(battle, *player, 3).isAccepted());
        EXPECT_FALSE(resurrectDefender(battle, *player, bomber, 1).isAccepted());
        EXPECT_FALSE(end(battle).isAccepted());
        GetBattleStateResponse answer = state(battle, *player);
        EXPECT_TRUE(answer.isAccepted());
        EXPECT_EQ(answer.phase(), BattlePhase::ANTIAIRCRAFT_FIRE);
        EXPECT_FALSE(answer.flag());
    }
    EXPECT_EQ(phaseOf(battle), 5u);
}

} // namespace
