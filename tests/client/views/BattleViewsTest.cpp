/*
 * Feeds hand-written element strings for land, sea and raid battles to readBody and checks the
 * views that come back, getter by getter. Small builders write the stacks, and expectStack
 * compares a parsed stack with the same numbers its builder was given. Plain numbers share the
 * uint32 tag and have no name of their own, so they can be told apart just by position, and the
 * order of elements in a body matters. List counts are asserted before entries are indexed, which
 * ends a test early instead of reading a missing entry.
 */
#include "ViewTestSupport.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

// The parameters match those of expectStack, so a check can repeat the builder's numbers:
// stack(301, 1, 2, 3) writes UnitId 301, UnitType 1, NationId 2 and a uint32 of 3.
std::string stack(uint32_t unit, uint32_t type, uint32_t nation, uint32_t size)
{
    return "<Unit><UnitId>" + std::to_string(unit) + "</UnitId><UnitType>" + std::to_string(type) +
           "</UnitType><NationId>" + std::to_string(nation) + "</NationId><uint32>" + std::to_string(size) +
           "</uint32></Unit>";
}

// An attacking stack of a sea battle: the stack's fields, its destination, then the rest.
std::string seaAttacker(uint32_t unit, uint32_t destination, const std::string& cargo)
{
    // Type 8, nation 4 and size 1 are fixed, so checks expect 8, 4, 1 after the unit id. The cargo
    // text is pasted in unchanged: the caller supplies the whole CargoList element, and an empty
    // string leaves it out altogether.
    return "<Unit><UnitId>" + std::to_string(unit) + "</UnitId><UnitType>8</UnitType><NationId>4</NationId>"
           "<uint32>1</uint32><TerritoryId>" + std::to_string(destination) + "</TerritoryId>" + cargo + "</Unit>";
}

// Unlike stack(), a cargo entry carries no UnitId, so tests check its getters directly instead of
// calling expectStack.
std::string cargo(uint32_t type, uint32_t nation, uint32_t size)
{
    return "<Unit><UnitType>" + std::to_string(type) + "</UnitType><NationId>" + std::to_string(nation) +
           "</NationId><uint32>" + std::to_string(size) + "</uint32></Unit>";
}

// Fits any stack record that has these four getters; the ids are compared through value(), the
// size as a bare number. EXPECT lets one run report several wrong fields, but failures point at
// this function, so the calling line has to be found from the unit id.
template <class Stack>
void expectStack(const Stack& record, uint32_t unit, uint32_t type, uint32_t nation, uint32_t size)
{
    EXPECT_EQ(record.getUnitId().value(), unit);
    EXPECT_EQ(record.getUnitType().value(), type);
    EXPECT_EQ(record.getNationId().value(), nation);
    EXPECT_EQ(record.getSize(), size);
}

// Shared by the land start, land update and sea update tests, which each expect territory 30,
// phase 7 and round 2. Change the values there too.
const std::string SITE_PHASE_ROUND = "<TerritoryId>30</TerritoryId><BattlePhase>7</BattlePhase><uint32>2</uint32>";

} // namespace

// Runs one body with the flag patterns 0000 and 1011 and expects the same result. Nothing reads
// the flags back; the check is that the lists behind them still arrive intact, with an empty
// attacker list ahead of two defenders.
TEST(LandBattleViewsTest, StartReadsBothSidesAndConsumesTheReservedFlags)
{
    for (const char* flags : {"<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>",
                              "<boolean>1</boolean><boolean>0</boolean><boolean>1</boolean><boolean>1</boolean>"}) {
        SCOPED_TRACE(flags);
        const auto view = readBody<StartLandBattleRequest>(
            75, SITE_PHASE_ROUND + flags + "<Attackers/><Defenders>" + stack(301, 1, 2, 3) + stack(302, 2, 1, 1) + "</Defenders>");
        EXPECT_EQ(view.getTerritoryId().value(), 30u);
        EXPECT_EQ(view.getBattlePhase().value(), 7u);
        EXPECT_EQ(view.getRound(), 2u);
        EXPECT_EQ(view.getAttackerCount(), 0u);
        ASSERT_EQ(view.getDefenderCount(), 2u);
        expectStack(view.getDefender(0), 301, 1, 2, 3);
        expectStack(view.getDefender(1), 302, 2, 1, 1);
    }
}

TEST(LandBattleViewsTest, UpdatesReadPhaseAndEachSidesLists)
{
    const auto state = readBody<UpdateLandBattleRequest>(130, SITE_PHASE_ROUND);
    EXPECT_EQ(state.getTerritoryId().value(), 30u);
    EXPECT_EQ(state.getBattlePhase().value(), 7u);
    EXPECT_EQ(state.getRound(), 2u);

    // The two bare numbers are hits, then casualties, and 2 and 1 differ so that a swap fails.
    // Unit ids are unique across the lists, which exposes a stack filed in the wrong one, and
    // index 1 of Withdrawn shows that reading goes on past the first entry.
    const auto attacker = readBody<UpdateLandBattleAttackerRequest>(
        76, "<TerritoryId>30</TerritoryId><uint32>2</uint32><uint32>1</uint32><Alive>" + stack(201, 1, 2, 4) +
                "</Alive><Dead>" + stack(202, 2, 1, 3) + "</Dead><Withdrawn>" + stack(203, 4, 1, 2) + stack(204, 5, 2, 6) +
                "</Withdrawn>");
    EXPECT_EQ(attacker.getTerritoryId().value(), 30u);
    EXPECT_EQ(attacker.getHits(), 2u);
    EXPECT_EQ(attacker.getCasualties(), 1u);
    ASSERT_EQ(attacker.getAliveCount(), 1u);
    ASSERT_EQ(attacker.getDeadCount(), 1u);
    ASSERT_EQ(attacker.getWithdrawnCount(), 2u);
    expectStack(attacker.getAlive(0), 201, 1, 2, 4);
    expectStack(attacker.getDead(0), 202, 2, 1, 3);
    expectStack(attacker.getWithdrawn(1), 204, 5, 2, 6);

    // Here the body ends with an Extra element in place of a Withdrawn list. No expectation
    // touches it, but the view has to read with it present. The self-closed Dead must count as
    // zero.
    const auto defender = readBody<UpdateLandBattleDefenderRequest>(
        77, "<TerritoryId>30</TerritoryId><uint32>3</uint32><uint32>0</uint32><Alive>" + stack(301, 1, 2, 3) +
                "</Alive><Dead/><Extra/>");
    EXPECT_EQ(defender.getHits(), 3u);
    EXPECT_EQ(defender.getCasualties(), 0u);
    ASSERT_EQ(defender.getAliveCount(), 1u);
    expectStack(defender.getAlive(0), 301, 1, 2, 3);
    EXPECT_EQ(defender.getDeadCount(), 0u);
}

TEST(RaidBattleViewsTest, StartAndUpdateReadTheRaid)
{
    const auto start = readBody<StartRaidBattleRequest>(
        143, "<TerritoryId>12</TerritoryId><NationId>4</NationId><BattlePhase>5</BattlePhase><Attackers>" +
                 stack(401, 5, 1, 2) + "</Attackers>");
    EXPECT_EQ(start.getTerritoryId().value(), 12u);
    EXPECT_EQ(start.getNationId().value(), 4u);
    EXPECT_EQ(start.getBattlePhase().value(), 5u);
    ASSERT_EQ(start.getAttackerCount(), 1u);
    expectStack(start.getAttacker(0), 401, 5, 1, 2);

    // Unlike the start body, this one has no nation. Its three numbers are hits 3, casualties 2
    // and damage 6, all different, so mixing up their positions fails a check.
    const auto update = readBody<UpdateRaidBattleRequest>(
        85, "<TerritoryId>12</TerritoryId><BattlePhase>7</BattlePhase><uint32>3</uint32><uint32>2</uint32>"
            "<uint32>6</uint32><Alive>" + stack(401, 5, 1, 4) + "</Alive><Dead>" + stack(402, 7, 2, 1) +
            "</Dead><Withdrawn/>");
    EXPECT_EQ(update.getTerritoryId().value(), 12u);
    EXPECT_EQ(update.getBattlePhase().value(), 7u);
    EXPECT_EQ(update.getHits(), 3u);
    EXPECT_EQ(update.getCasualties(), 2u);
    EXPECT_EQ(update.getDamage(), 6u);
    ASSERT_EQ(update.getAliveCount(), 1u);
    ASSERT_EQ(update.getDeadCount(), 1u);
    expectStack(update.getAlive(0), 401, 5, 1, 4);
    expectStack(update.getDead(0), 402, 7, 2, 1);
}

TEST(BattleViewsTest, StopViewsReadTheirSite)
{
    // The three bodies have the same shape, so the view type and the number passed to readBody
    // belong together as a pair.
    EXPECT_EQ(readBody<StopLandBattleRequest>(47, "<TerritoryId>30</TerritoryId>").getTerritoryId().value(), 30u);
    EXPECT_EQ(readBody<StopSeaBattleRequest>(52, "<TerritoryId>90</TerritoryId>").getTerritoryId().value(), 90u);
    EXPECT_EQ(readBody<StopRaidBattleRequest>(61, "<TerritoryId>12</TerritoryId>").getTerritoryId().value(), 12u);
}

TEST(SeaBattleViewsTest, StartReadsAttackersWithAndWithoutCargoThenDefenders)
{
    // The loaded stack 502 sits between two without cargo, so the next attacker must be found both
    // after an omitted CargoList and after one read to its end.
    const auto view = readBody<StartSeaBattleRequest>(
        123, "<TerritoryId>90</TerritoryId><BattlePhase>2</BattlePhase><uint32>1</uint32>"
             "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><AttackerList>" +
                 seaAttacker(501, 999, "") + seaAttacker(502, 33, "<CargoList>" + cargo(1, 4, 1) + cargo(2, 5, 1) + "</CargoList>") +
                 seaAttacker(503, 0, "") + "</AttackerList><DefenderList>" + stack(601, 6, 1, 2) + "</DefenderList>");
    EXPECT_EQ(view.getTerritoryId().value(), 90u);
    EXPECT_EQ(view.getBattlePhase().value(), 2u);
    EXPECT_EQ(view.getRound(), 1u);
    ASSERT_EQ(view.getAttackerCount(), 3u);
    expectStack(view.getAttacker(0), 501, 8, 4, 1);
    EXPECT_EQ(view.getAttacker(0).getCargoCount(), 0u);
    EXPECT_FALSE(view.getAttacker(0).hasDestination());
    const StartSeaBattleRequest::Attacker& loaded = view.getAttacker(1);
    EXPECT_EQ(loaded.getDestination().value(), 33u);
    EXPECT_TRUE(loaded.hasDestination());
    ASSERT_EQ(loaded.getCargoCount(), 2u);
    // The second entry was built as cargo(2, 5, 1). Its nation 5 differs from the carrier's 4, so
    // taking the nation from the carrier would fail.
    const StartSeaBattleRequest::Cargo& armour = loaded.getCargo(1);
    EXPECT_EQ(armour.getUnitType().value(), 2u);
    EXPECT_EQ(armour.getNationId().value(), 5u);
    EXPECT_EQ(armour.getSize(), 1u);
    // Only 999 means no destination.
    EXPECT_TRUE(view.getAttacker(2).hasDestination());
    ASSERT_EQ(view.getDefenderCount(), 1u);
    expectStack(view.getDefender(0), 601, 6, 1, 2);
}

// Whatever its cargo, every attacking stack reads whole, so its row can be built from it.
TEST(SeaBattleViewsTest, AttackersKeepEveryShapeOfCargo)
{
    // The sizes list holds one number per entry, not per unit: cargo(1, 4, 3) is a single entry
    // and gives {3}, while three entries of one unit give {1, 1, 1}. An omitted list and an empty
    // one are separate inputs that must both give no entries.
    const struct {
        const char* what;
        std::string cargo;
        std::vector<uint32_t> sizes;
    } cases[] = {
        {"none", "", {}},
        {"an empty list", "<CargoList/>", {}},
        {"one unit", cargo(1, 4, 1), {1}},
        {"two of one type", cargo(1, 4, 2), {2}},
        {"three of one type", cargo(1, 4, 3), {3}},
        {"two entries", cargo(1, 4, 1) + cargo(2, 4, 1), {1, 1}},
        {"two entries of two units", cargo(1, 4, 2) + cargo(2, 5, 2), {2, 2}},
        {"three entries", cargo(1, 4, 1) + cargo(2, 4, 1) + cargo(3, 4, 1), {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bare entries get their CargoList wrapper here. Empty text stays empty, since wrapping it
        // would turn the omitted case into an empty list, and text that already opens a CargoList
        // must not be nested in another.
        const std::string list = c.cargo.empty() || c.cargo.starts_with("<CargoList") ? c.cargo : "<CargoList>" + c.cargo + "</CargoList>";
        const auto view = readBody<UpdateSeaBattleAttackerRequest>(
            124, "<TerritoryId>90</TerritoryId><uint32>0</uint32><uint32>0</uint32><uint32>0</uint32><AliveList>" +
                     seaAttacker(501, 33, list) + seaAttacker(502, 999, "") + "</AliveList><DeadList/><WithdrawnList/>");
        ASSERT_EQ(view.getAliveCount(), 2u);
        const auto& attacker = view.getAlive(0);
        ASSERT_EQ(attacker.getCargoCount(), c.sizes.size());
        for (size_t index = 0; index < c.sizes.size(); ++index)
            EXPECT_EQ(attacker.getCargo(index).getSize(), c.sizes[index]);
        // The second stack directly follows the varying one, so its id shows that exactly the
        // first stack's cargo was consumed.
        EXPECT_EQ(view.getAlive(1).getUnitId().value(), 502u);
    }
}

TEST(SeaBattleViewsTest, UpdatesReadPhaseAndBothSides)
{
    const auto state = readBody<UpdateSeaBattleRequest>(131, SITE_PHASE_ROUND + "<Extra/>");
    EXPECT_EQ(state.getTerritoryId().value(), 30u);
    EXPECT_EQ(state.getBattlePhase().value(), 7u);
    EXPECT_EQ(state.getRound(), 2u);

    // Three numbers precede the lists, where the land attacker has two: hits 3, naval hits 1,
    // casualties 2. Cargo is placed in the middle list so that a further list has to be read after
    // a loaded stack.
    const auto attacker = readBody<UpdateSeaBattleAttackerRequest>(
        124, "<TerritoryId>90</TerritoryId><uint32>3</uint32><uint32>1</uint32><uint32>2</uint32><AliveList>" +
                 seaAttacker(501, 999, "") + "</AliveList><DeadList>" +
                 seaAttacker(502, 33, "<CargoList>" + cargo(1, 4, 2) + "</CargoList>") + "</DeadList><WithdrawnList>" +
                 seaAttacker(503, 999, "") + "</WithdrawnList>");
    EXPECT_EQ(attacker.getTerritoryId().value(), 90u);
    EXPECT_EQ(attacker.getHits(), 3u);
    EXPECT_EQ(attacker.getNavalHits(), 1u);
    EXPECT_EQ(attacker.getCasualties(), 2u);
    ASSERT_EQ(attacker.getAliveCount(), 1u);
    ASSERT_EQ(attacker.getDeadCount(), 1u);
    ASSERT_EQ(attacker.getWithdrawnCount(), 1u);
    expectStack(attacker.getAlive(0), 501, 8, 4, 1);
    ASSERT_EQ(attacker.getDead(0).getCargoCount(), 1u);
    const UpdateSeaBattleAttackerRequest::Cargo& infantry = attacker.getDead(0).getCargo(0);
    EXPECT_EQ(infantry.getUnitType().value(), 1u);
    EXPECT_EQ(infantry.getSize(), 2u);
    EXPECT_EQ(attacker.getWithdrawn(0).getUnitId().value(), 503u);

    // The defender's lists are tagged Alive, Dead and Withdrawn, without the List ending of the
    // attacker's, and hold plain stacks with no destination or cargo.
    const auto defender = readBody<UpdateSeaBattleDefenderRequest>(
        80, "<TerritoryId>90</TerritoryId><uint32>2</uint32><uint32>1</uint32><Alive>" + stack(601, 6, 1, 2) +
                "</Alive><Dead>" + stack(602, 7, 4, 3) + "</Dead><Withdrawn>" + stack(603, 6, 2, 5) + "</Withdrawn>");
    EXPECT_EQ(defender.getHits(), 2u);
    EXPECT_EQ(defender.getCasualties(), 1u);
    ASSERT_EQ(defender.getAliveCount(), 1u);
    ASSERT_EQ(defender.getDeadCount(), 1u);
    ASSERT_EQ(defender.getWithdrawnCount(), 1u);
    expectStack(defender.getAlive(0), 601, 6, 1, 2);
    expectStack(defender.getDead(0), 602, 7, 4, 3);
    expectStack(defender.getWithdrawn(0), 603, 6, 2, 5);
}
