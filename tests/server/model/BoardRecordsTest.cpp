/*
 * Checks the small records of the board one at a time: nations, stacks, cargo, territories,
 * reserved units, invaders and the game-over result. Arithmetic comes first, run from tables of
 * start, amount and expected value, to show that unsigned counts and treasuries stop at their
 * limits instead of wrapping. The later tests build a record, read its starting state, change it
 * and read it again. Unit ids are collected across several record types in one set, because they
 * must not clash between types.
 */
#include "foundation/ids/bad_id.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameOverStats.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "tests/server/model/ModelTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Gives six unrelated methods one shape: build a record holding start, subtract amount, return
// what is left. One table of amounts can then run against them all.
struct SubtractionCase {
    const char* description;
    std::function<uint32_t(uint32_t start, uint32_t amount)> subtract;
};

// At namespace scope so that the lambdas below, which capture nothing, can still take its address.
Nation g_nation(NationId::GERMANY, 0, 0);

// Each lambda builds its own record per call, so no remainder is carried from one row to the next.
// A new subtracting method needs just one more entry here to get the full set of amounts.
const SubtractionCase SUBTRACTIONS[] = {
    {"Nation::withdraw",
     [](uint32_t start, uint32_t amount) {
         Nation nation(NationId::GERMANY, start, 0);
         nation.withdraw(amount);
         return nation.treasury();
     }},
    {"Nation::decreaseProduction",
     [](uint32_t start, uint32_t amount) {
         Nation nation(NationId::GERMANY, 0, start);
         nation.decreaseProduction(amount);
         return nation.production();
     }},
    {"CombatUnit::decrease",
     [](uint32_t start, uint32_t amount) {
         CombatUnit unit(UnitType::INFANTRY, &g_nation, start);
         unit.decrease(amount);
         return unit.count();
     }},
    {"CombatUnitCargo::decrease",
     [](uint32_t start, uint32_t amount) {
         CombatUnitCargo cargo(UnitType::INFANTRY, &g_nation, start);
         cargo.decrease(amount);
         return cargo.count();
     }},
    {"InvaderUnit::decrease",
     [](uint32_t start, uint32_t amount) {
         InvaderUnit invader(UnitType::ARMOR, &g_nation, start, 0, CombatTarget::TERRITORY);
         invader.decrease(amount);
         return invader.count();
     }},
    {"InvaderCargo::decrease",
     [](uint32_t start, uint32_t amount) {
         InvaderCargo cargo(UnitType::ARMOR, &g_nation, start, false);
         cargo.decrease(amount);
         return cargo.count();
     }},
};

} // namespace

TEST(BoardRecords, SubtractionsStopAtZero)
{
    struct Amounts {
        uint32_t start, amount, expected;
    };
    // Plain unsigned subtraction would turn 30 - 50 into 4294967276 and 5 - 0xFFFFFFFF into 6. The
    // second result looks harmless, so a test for suspiciously large values would miss it; the
    // amount has to be compared with the start beforehand.
    const Amounts amounts[] = {{30, 50, 0}, {30, 30, 0}, {30, 12, 18}, {0, 1, 0}, {5, 0xFFFFFFFFu, 0}};
    for (const auto& subtraction : SUBTRACTIONS) {
        for (const auto& a : amounts) {
            // Names the method and the amounts in a failure message, since one EXPECT line serves
            // every combination.
            SCOPED_TRACE(testing::Message() << subtraction.description << " " << a.start << " - " << a.amount);
            EXPECT_EQ(subtraction.subtract(a.start, a.amount), a.expected);
        }
    }
}

TEST(BoardRecords, DepositsStopAtTheLargestTreasury)
{
    constexpr uint32_t MAX = 0xFFFFFFFFu;
    struct Deposit {
        uint32_t start, amount, expected;
    };
    // MAX - 5 plus 5 reaches the limit exactly and must not be cut short. One more would wrap to
    // 0, and MAX + MAX would wrap to MAX - 1, so both are held at MAX.
    const Deposit deposits[] = {{30, 12, 42}, {0, 0, 0}, {MAX - 5, 5, MAX}, {MAX - 5, 6, MAX}, {MAX, MAX, MAX},
                                {1, MAX, MAX}};
    for (const auto& d : deposits) {
        SCOPED_TRACE(testing::Message() << d.start << " + " << d.amount);
        Nation nation(NationId::GERMANY, d.start, 0);
        nation.deposit(d.amount);
        EXPECT_EQ(nation.treasury(), d.expected);
    }
}

TEST(BoardRecords, NewCombatUnitStartsIdle)
{
    Nation nation(NationId::JAPAN, 25, 25);
    CombatUnit unit(UnitType::ARMOR, &nation, 3);
    // The constructor takes type, nation and count; the rest starts at rest, with no target, no
    // moves and not committed. The nation given becomes both origin and current nation.
    EXPECT_EQ(unit.combatTarget(), CombatTarget::NONE);
    EXPECT_EQ(unit.movesLeft(), 0u);
    EXPECT_FALSE(unit.isCommitted());
    EXPECT_FALSE(unit.hasCargo());
    EXPECT_EQ(unit.cargoCount(), 0u);
    EXPECT_EQ(unit.originNation(), &nation);
    EXPECT_EQ(unit.nation(), &nation);
    EXPECT_EQ(unit.count(), 3u);
    unit.clear();
    EXPECT_TRUE(unit.isEmpty());
}

TEST(BoardRecords, CargoIsNeverMergedAndEmptyCargoStaysUntilRemoved)
{
    Nation british(NationId::UNITED_KINGDOM, 0, 0);
    Nation american(NationId::UNITED_STATES, 0, 0);
    CombatUnit transport(UnitType::TRANSPORT, &british, 1);
    auto* first = transport.addCargo(UnitType::INFANTRY, &british, 1);
    // Same type and nation as the entry before, yet it gets an entry of its own. Code that holds a
    // cargo pointer can rely on later additions not being folded into it.
    auto* second = transport.addCargo(UnitType::INFANTRY, &british, 1);
    auto* third = transport.addCargo(UnitType::ARMOR, &american, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(transport.cargoCount(), 3u);
    // Cargo may belong to a nation other than its carrier's.
    EXPECT_EQ(third->nation(), &american);
    EXPECT_EQ(third->movesLeft(), 0u);

    // The emptied entry drops out of cargoCount, which falls from 3 to 2, but the range still
    // yields three entries. The count therefore can't be used as the length of the range until the
    // empty entries are removed.
    first->decrease(1);
    EXPECT_TRUE(transport.hasCargo());
    EXPECT_EQ(transport.cargoCount(), 2u);
    EXPECT_EQ(drainRange(transport.cargo()), (std::vector<CombatUnitCargo*>{first, second, third}));

    // Removal keeps the remaining entries in their order.
    transport.removeEmptyCargo();
    EXPECT_EQ(drainRange(transport.cargo()), (std::vector<CombatUnitCargo*>{second, third}));
    second->clear();
    third->clear();
    transport.removeEmptyCargo();
    EXPECT_FALSE(transport.hasCargo());
}

TEST(BoardRecords, NewTerritoryHasOneOwnerAndNoFlags)
{
    Nation soviet(NationId::SOVIET_UNION, 24, 24);
    Nation german(NationId::GERMANY, 32, 32);
    Territory territory(TerritoryId::T77, TerritoryType::LAND, 8, &soviet, true, false);
    EXPECT_EQ(territory.originalOwner(), &soviet);
    EXPECT_EQ(territory.owner(), &soviet);
    EXPECT_FALSE(territory.isConquered());
    EXPECT_FALSE(territory.isAttacked());
    EXPECT_TRUE(territory.isCapital());
    EXPECT_FALSE(territory.isImpassable());

    // A change of owner touches the current owner alone; the original owner stays Soviet. The
    // conquered flag is set separately by the caller.
    territory.setOwner(&german);
    territory.setConquered(true);
    territory.setAttacked(true);
    EXPECT_EQ(territory.originalOwner(), &soviet);
    EXPECT_EQ(territory.owner(), &german);
    EXPECT_TRUE(territory.isConquered());
    EXPECT_TRUE(territory.isAttacked());
}

TEST(BoardRecords, NationKeepsTechnologiesInOrderGained)
{
    Nation nation(NationId::UNITED_STATES, 36, 36);
    nation.deposit(4);
    nation.increaseProduction(2);
    EXPECT_EQ(nation.treasury(), 40u);
    EXPECT_EQ(nation.production(), 38u);
    EXPECT_FALSE(nation.hasTechnology(TechnologyId::ROCKETS));
    nation.addTechnology(TechnologyId::ROCKETS);
    nation.addTechnology(TechnologyId::JET_POWER);
    // Adding a technology again is not filtered out: the count becomes 3 and the list reads 2, 1,
    // 2. A caller that wants no repeats has to ask hasTechnology first.
    nation.addTechnology(TechnologyId::ROCKETS);
    // Built from a number, not taken from the constant, so the lookup has to compare by value.
    EXPECT_TRUE(nation.hasTechnology(TechnologyId(2)));
    EXPECT_FALSE(nation.hasTechnology(TechnologyId::HEAVY_BOMBERS));
    EXPECT_EQ(nation.technologyCount(), 3u);
    std::vector<uint32_t> values;
    for (auto range = nation.technologies(); range.hasNext();)
        values.push_back(range.next().value());
    EXPECT_EQ(values, (std::vector<uint32_t>{2, 1, 2}));
    EXPECT_TRUE(nation.is(NationId::UNITED_STATES));
    EXPECT_FALSE(nation.hasId(NationId::NEUTRAL));
}

TEST(BoardRecords, EveryRecordGetsItsOwnUnitId)
{
    Nation nation(NationId::GERMANY, 0, 0);
    std::vector<std::unique_ptr<CombatUnit>> units;
    std::set<uint32_t> seen;
    // insert reports false in second when the value is already in the set, which is how a repeat
    // is caught. Zero and RESERVED are ruled out for ordinary records.
    auto note = [&seen](const UnitId& id) {
        EXPECT_NE(id.value(), 0u);
        EXPECT_NE(id, UnitId::RESERVED);
        EXPECT_TRUE(seen.insert(id.value()).second) << "repeated UnitId " << id.value();
    };
    // Four ids per round make 200 in all. The reserved unit and the invader are temporaries that
    // die at the end of their statement, so this also shows that an id is not handed out again
    // once its record is gone.
    for (int i = 0; i < 50; ++i) {
        units.push_back(std::make_unique<CombatUnit>(UnitType::INFANTRY, &nation, 1));
        note(units.back()->unitId());
        note(units.back()->addCargo(UnitType::INFANTRY, &nation, 1)->unitId());
        note(ReservedUnit(UnitType::FIGHTER, 1, &nation).unitId());
        note(InvaderUnit(UnitType::FIGHTER, &nation, 1, 0, CombatTarget::NONE).unitId());
    }
}

TEST(GameOutcome, PointsAtTheSharedConstants)
{
    GameOverStats stats(TeamId::TEAM_2, VerdictId::SURRENDER_VICTORY);
    // Compares addresses, not values: the getters return the very objects passed in. Whatever is
    // passed to the constructor must therefore outlive the stats, as the constants do.
    EXPECT_EQ(&stats.team(), &TeamId::TEAM_2);
    EXPECT_EQ(&stats.verdict(), &VerdictId::SURRENDER_VICTORY);
}
