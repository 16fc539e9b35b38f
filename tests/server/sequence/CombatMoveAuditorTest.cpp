/*
 * Tests how the auditor of combat moves counts units, cargo and room, and how it decides whether
 * the fighters in the book can land. The fixture writes moves straight into the book, with no
 * request and no check of the path, so a test can put a stack in a far zone with as many moves
 * left as it wants. The tested counts pass over open moves, so the helpers close what they add.
 * The landing tests add fighters and carriers step by step and ask again after an addition, so a
 * later answer rests on everything placed before it.
 */
#include "server/sequence/CombatMoveAuditor.h"

#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/CombatMoves.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/GameModel.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/GuiBridge.h"
#include "tests/server/sequence/MovementAllowances.h"
#include "tests/server/views/DiscardedViews.h"
#include "tests/support/SeaLaneBoard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The sea lane of zones 100 to 107 between German land 1 and British land 2, Germany to move.
class LaneModel : public GameModel {
public:
    // The game is set up in the constructor because the fixture's auditor is built from the
    // model's German nation while the members are still being initialised.
    LaneModel() { newGame(SeaLaneBoard(8)); }
};

class AuditorTest : public testing::Test {
protected:
    Territory* at(uint32_t id) { return model.territory(TerritoryId(id)); }
    Nation* nation(const NationId& id) { return model.nation(id); }

    CombatUnit* place(const UnitType& type, uint32_t territory, uint32_t count = 1,
                      const NationId& owner = NationId::GERMANY)
    {
        return model.createCombatUnit(type, nation(owner), count, at(territory));
    }

    // A closed move of size units of the stack along the path, the start first.
    CombatMove* move(CombatUnit* stack, const std::vector<uint32_t>& path, uint32_t size = 1)
    {
        // The path must name at least the start, as front() of an empty vector is undefined. The
        // book gets the whole stack's count here; the size of the move is set by announce.
        return announce(book.addUnitMove(stack, at(path.front()), stack->count()), path, size);
    }

    CombatMove* moveCargo(CombatUnitCargo* cargo, CombatUnit* carrier, const std::vector<uint32_t>& path,
                          uint32_t size = 1)
    {
        return announce(book.addCargoMove(cargo, carrier, at(path.front()), cargo->count()), path, size);
    }

    // A closed move of a fighter stack of size from land 1 ending in the zone after steps.
    CombatMove* fly(uint32_t end, uint32_t steps, uint32_t size = 1)
    {
        // The end zone is repeated once for each step, so the path spends that many moves wherever
        // the zone lies. fly(104, 4) gives 1, 104, 104, 104, 104 and leaves a fighter none of its
        // 4 moves; fly(103, 1) puts it 4 borders out for a single move.
        std::vector<uint32_t> path{1};
        path.insert(path.end(), steps, end);
        return move(place(UnitType::FIGHTER, 1, size), path, size);
    }

    CombatMove* announce(CombatMove* open, const std::vector<uint32_t>& path, uint32_t size)
    {
        open->setSize(size);
        // Starts at 1 because the start was given when the move was added; a path of one place
        // therefore adds no step.
        for (size_t step = 1; step < path.size(); ++step)
            open->addStep(at(path[step]));
        open->close();
        book.clearChanged();
        return open;
    }

    // Members are initialised in this order and refer to those above them: the bridge to the
    // views, the referee to dice, model and bridge, the auditor to book, referee and model. Moving
    // one up would hand it something not yet built.
    LaneModel model;
    Dice dice{1u};
    DiscardedViews views;
    GuiBridge bridge{views};
    SequencedReferee referee{dice, model, bridge};
    CombatMoves book;
    CombatMoveAuditor auditor{book, referee, model, *model.nation(NationId::GERMANY)};
};

} // namespace

TEST_F(AuditorTest, MovementAllowanceFollowsTheUnitTypeAndTheNationsTechnologies)
{
    for (const MovementAllowance& row : MOVEMENT_ALLOWANCES)
        EXPECT_EQ(auditor.movementAllowance(row.type), row.combat) << row.type.value();
    // A type number past the 1 to 11 that the carrying test runs through must give 0, with and
    // without technologies.
    EXPECT_EQ(auditor.movementAllowance(UnitType(12)), 0u);
    // The auditor already exists when the technologies arrive, so the second pass also shows that
    // the allowance is worked out on demand and not kept from its construction.
    nation(NationId::GERMANY)->addTechnology(TechnologyId::ROCKETS);
    nation(NationId::GERMANY)->addTechnology(TechnologyId::LONG_RANGE_AIRCRAFT);
    for (const MovementAllowance& row : MOVEMENT_ALLOWANCES)
        EXPECT_EQ(auditor.movementAllowance(row.type), row.combatWithTechnologies) << row.type.value();
    EXPECT_EQ(auditor.movementAllowance(UnitType(12)), 0u);
}

TEST_F(AuditorTest, CarriersNeededAndWhatATransportCarries)
{
    // One carrier has room for a load of 2 and the need is rounded up: a load of 3 takes 2 ships,
    // as does a load of 4. A type without room for cargo needs 0.
    EXPECT_EQ(auditor.carriersNeeded(UnitType::TRANSPORT, 3), 2u);
    EXPECT_EQ(auditor.carriersNeeded(UnitType::TRANSPORT, 0), 0u);
    EXPECT_EQ(auditor.carriersNeeded(UnitType::TRANSPORT, 4), 2u);
    EXPECT_EQ(auditor.carriersNeeded(UnitType::CARRIER, 1), 1u);
    EXPECT_EQ(auditor.carriersNeeded(UnitType::INFANTRY, 3), 0u);
    // Half of 4294967295, rounded up. Adding 1 before halving in 32 bits would wrap and give 0.
    EXPECT_EQ(auditor.carriersNeeded(UnitType::TRANSPORT, UINT32_MAX), 2147483648u);

    for (uint32_t carrier = 1; carrier <= 11; ++carrier)
        for (uint32_t cargo = 1; cargo <= 11; ++cargo)
            EXPECT_EQ(auditor.canCarry(UnitType(carrier), UnitType(cargo)), carrier == 10 && (cargo == 1 || cargo == 2))
                << carrier << " " << cargo;
}

// A transport stack of 3 in zone 100 holding 2 infantry and 1 armour; one transport sails, a
// stack of infantry boards the stack, and moves still open count for nothing.
TEST_F(AuditorTest, CountsWhatClosedMovesTakeAndLoad)
{
    CombatUnit* transports = place(UnitType::TRANSPORT, 100, 3);
    CombatUnitCargo* infantry = transports->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 2);
    CombatUnitCargo* armour = transports->addCargo(UnitType::ARMOR, nation(NationId::GERMANY), 1);
    // An infantry loads 1 and an armour 2, so 2 * 1 + 1 * 2 = 4 of the room of 6.
    EXPECT_EQ(auditor.cargoLoad(*transports), 4u);
    EXPECT_EQ(auditor.movedCount(*transports), 0u);
    EXPECT_EQ(auditor.movableCount(*transports), 3u);

    CombatMove* sailing = move(transports, {100, 101});
    // The armour leaves with the sailing transport, not by a move of its own; further down it must
    // still count as moved cargo.
    sailing->addLadedCargo(armour->unitId(), UnitType::ARMOR, nation(NationId::GERMANY), 1);
    CombatUnit* boarding = place(UnitType::INFANTRY, 1, 3);
    CombatMove* boarded = move(boarding, {1, 100}, 3);
    boarded->ladeOnto(transports);
    // Ties the boarding infantry to the sailing transport, which is why its load of 3 shows up as
    // the boarded load of that move.
    boarded->setTargetMove(sailing->unitMoveId(), 1);
    moveCargo(infantry, transports, {100, 1});
    book.addUnitMove(transports, at(100), 3)->setSize(2); // open: not counted
    book.clearChanged();

    EXPECT_EQ(auditor.movedCount(*transports), 1u);
    EXPECT_EQ(auditor.ladedLoad(*transports), 3u);
    // The load aboard of 4 plus the laded 3. The infantry that steps off in a closed move is not
    // taken away from it.
    EXPECT_EQ(auditor.usedCargoSpace(*transports), 7u);
    EXPECT_EQ(auditor.movableCount(*transports), 0u); // 3 - 1 moved - (3 + 1) / 2 for the boarded
    // Two transports stay once one has sailed, with room for 2 each.
    EXPECT_EQ(auditor.stayingCapacity(*transports), 4u);
    EXPECT_EQ(auditor.boardedLoad(*sailing), 3u);
    EXPECT_EQ(auditor.boardedLoad(*boarded), 0u);
    EXPECT_EQ(auditor.movableCargoCount(*infantry), 1u);
    EXPECT_EQ(auditor.movableCargoCount(*armour), 0u);
    EXPECT_EQ(auditor.movedCargoCount(*transports, *infantry), 1u);
    EXPECT_EQ(auditor.movedCargoCount(*transports, *armour), 1u);
    EXPECT_EQ(auditor.cargoLoad(*boarding), 0u);
}

TEST_F(AuditorTest, InvaderCargoAndFreeSpace)
{
    InvaderUnit invader(UnitType::TRANSPORT, nation(NationId::GERMANY), 2, 0, CombatTarget());
    EXPECT_EQ(auditor.cargoLoad(invader), 0u);
    // Two transports give room for 4. The armour and the Japanese infantry below take 2 + 1 = 3 of
    // it, whatever their nation and the last flag.
    EXPECT_EQ(auditor.freeCargoSpace(invader), 4u);
    invader.addCargo(UnitType::ARMOR, nation(NationId::GERMANY), 1, false);
    invader.addCargo(UnitType::INFANTRY, nation(NationId::JAPAN), 1, true);
    EXPECT_EQ(auditor.cargoLoad(invader), 3u);
    EXPECT_EQ(auditor.freeCargoSpace(invader), 1u);
    invader.addCargo(UnitType::ARMOR, nation(NationId::GERMANY), 1, false);
    EXPECT_EQ(auditor.freeCargoSpace(invader), 0u); // over full: never wraps
}

// Room and counts are summed in 64 bits: a stack of 2^31 transports neither has room 0 nor
// becomes movable by wrapping.
TEST_F(AuditorTest, CountsNearTheTopOfThirtyTwoBitsDoNotWrap)
{
    CombatUnit* transports = place(UnitType::TRANSPORT, 100, 2147483648u);
    transports->addCargo(UnitType::ARMOR, nation(NationId::GERMANY), 2147483648u);
    // The room is 2 * 2^31 = 2^32, one more than 32 bits hold, so the answer stops at the greatest
    // value; cut to 32 bits it would be 0.
    EXPECT_EQ(auditor.stayingCapacity(*transports), UINT32_MAX);
    EXPECT_EQ(auditor.cargoLoad(*transports), UINT32_MAX);

    CombatUnit* boarding = place(UnitType::ARMOR, 1, UINT32_MAX);
    move(boarding, {1, 100}, UINT32_MAX)->ladeOnto(transports);
    EXPECT_EQ(auditor.ladedLoad(*transports), UINT32_MAX);
    EXPECT_EQ(auditor.movableCount(*transports), 0u);

    CombatUnit* fighters = place(UnitType::FIGHTER, 100, UINT32_MAX);
    // Two moves of the whole stack add up to twice 4294967295. In 32 bits the sum would wrap to
    // 4294967294 and leave one fighter movable.
    move(fighters, {100, 101}, UINT32_MAX);
    move(fighters, {100, 101}, UINT32_MAX);
    EXPECT_EQ(auditor.movedCount(*fighters), UINT32_MAX);
    EXPECT_EQ(auditor.movableCount(*fighters), 0u);
}

TEST_F(AuditorTest, PathsIntoEnemyHandsAndAttackTargets)
{
    CombatUnit* fighter = place(UnitType::FIGHTER, 1);
    CombatMove* home = move(fighter, {1});
    EXPECT_FALSE(auditor.pathEntersEnemyTerritory(*home));
    // Sea zones belong to the neutral nation, which is no ally.
    EXPECT_TRUE(auditor.pathEntersEnemyTerritory(*move(fighter, {1, 100})));
    // Land 2 is British at first; in the hands of Japan, an ally, the path into it no longer
    // counts as entering enemy territory.
    at(2)->setOwner(nation(NationId::JAPAN));
    EXPECT_FALSE(auditor.pathEntersEnemyTerritory(*move(fighter, {1, 2})));

    EXPECT_FALSE(auditor.isAttackTarget(*at(105)));
    CombatMove* attack = move(fighter, {1, 105});
    attack->setTargetTerritory(at(105));
    EXPECT_TRUE(auditor.isAttackTarget(*at(105)));
    CombatMove* open = book.addUnitMove(fighter, at(1), 1);
    open->setTargetTerritory(at(106));
    book.clearChanged();
    EXPECT_FALSE(auditor.isAttackTarget(*at(106)));
}

TEST_F(AuditorTest, FightersLandOnTheirOwnLandWithinTheirRemainingMoves)
{
    EXPECT_TRUE(auditor.canFightersLand());
    fly(102, 1); // land 1 lies 3 borders away, 3 moves left
    EXPECT_TRUE(auditor.canFightersLand());
    // The first fighter could still land, but one that cannot is enough to make the answer false.
    fly(103, 1); // 4 borders away
    EXPECT_FALSE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AFighterOnItsOwnLandWithNoMovesLeftStillNeedsAnotherPlace)
{
    fly(1, 4);
    EXPECT_FALSE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AFighterAtSeaWithNoMovesLeftNeedsACarrierInReach)
{
    fly(104, 4);
    EXPECT_FALSE(auditor.canFightersLand());
    place(UnitType::CARRIER, 106);
    EXPECT_TRUE(auditor.canFightersLand());
}

TEST_F(AuditorTest, ThreeFightersFitOnTwoCarriersAndFiveDoNot)
{
    place(UnitType::CARRIER, 104);
    place(UnitType::CARRIER, 105);
    // Two carriers have room for 4, so 3 fighters fit; with the 2 added below there are 5.
    fly(104, 4, 3);
    EXPECT_TRUE(auditor.canFightersLand());
    fly(104, 4, 2);
    EXPECT_FALSE(auditor.canFightersLand());
}

TEST_F(AuditorTest, OneCarrierCannotServeFightersWithoutACommonZone)
{
    // Zone 104 is two zones from 102 and from 106. One carrier has room enough for both fighters
    // but can end in only one place, so a second carrier is needed.
    place(UnitType::CARRIER, 104);
    fly(102, 4);
    fly(106, 4);
    EXPECT_FALSE(auditor.canFightersLand());
    place(UnitType::CARRIER, 104);
    EXPECT_TRUE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AnOwnCarrierReachesTwoZonesUnlessABattleBarsTheWay)
{
    place(UnitType::CARRIER, 104);
    fly(106, 4);
    EXPECT_TRUE(auditor.canFightersLand());
    place(UnitType::BATTLESHIP, 105, 1, NationId::UNITED_KINGDOM);
    EXPECT_FALSE(auditor.canFightersLand());
    // A zone that a closed move attacks may be entered.
    move(place(UnitType::BOMBER, 1), {1, 105})->setTargetTerritory(at(105));
    EXPECT_TRUE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AnOwnCarrierDoesNotReachThreeZones)
{
    place(UnitType::CARRIER, 103);
    fly(106, 4);
    EXPECT_FALSE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AnAlliedCarrierCountsOnlyInItsZone)
{
    place(UnitType::CARRIER, 104, 1, NationId::JAPAN);
    fly(105, 4);
    EXPECT_FALSE(auditor.canFightersLand());
    fly(105, 3); // one move left reaches zone 104
    fly(104, 4);
    EXPECT_FALSE(auditor.canFightersLand()); // room for two, three fighters
    // The fighter stuck in 105 lands on this carrier, the one stuck in 104 on the other, and the
    // one with a move left on either: three fighters in a room of 4.
    place(UnitType::CARRIER, 105, 1, NationId::JAPAN);
    EXPECT_TRUE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AnEnemyCarrierTakesNoFighter)
{
    place(UnitType::CARRIER, 104, 1, NationId::UNITED_STATES);
    fly(104, 4);
    EXPECT_FALSE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AMovedCarrierCountsWhereItsMoveEnds)
{
    CombatUnit* carriers = place(UnitType::CARRIER, 100, 2);
    fly(106, 4);
    EXPECT_FALSE(auditor.canFightersLand());
    // Only one of the two carriers goes, so zone 106 gets room for 2: enough for one fighter, not
    // for the three there are after the next flight.
    move(carriers, {100, 105, 106});
    EXPECT_TRUE(auditor.canFightersLand());
    fly(106, 4, 2); // the carrier that stayed in zone 100 does not reach
    EXPECT_FALSE(auditor.canFightersLand());
}

// A carrier of room 2 holds 2 fighters; when they take off they may come back, and the room
// they leave is counted for them, not for a third fighter too.
TEST_F(AuditorTest, FightersTakingOffGiveTheirRoomBack)
{
    CombatUnit* carrier = place(UnitType::CARRIER, 104);
    CombatUnitCargo* wing = carrier->addCargo(UnitType::FIGHTER, nation(NationId::GERMANY), 2);
    // Two steps leave the wing 2 moves, just enough to come back from 102 to 104.
    moveCargo(wing, carrier, {104, 103, 102}, 2);
    EXPECT_TRUE(auditor.canFightersLand());
    fly(104, 4);
    EXPECT_FALSE(auditor.canFightersLand());
}

TEST_F(AuditorTest, AStackOfFightersPastThirtyTwoBitsOfRoomIsCountedWhole)
{
    place(UnitType::CARRIER, 104, 2147483648u); // room 2^32
    // One fighter short of the room of 2^32. The next two bring the count to 2^32 + 1, one too
    // many, which a sum in 32 bits would show as 1.
    fly(104, 4, UINT32_MAX);
    EXPECT_TRUE(auditor.canFightersLand());
    fly(104, 4, 2);
    EXPECT_FALSE(auditor.canFightersLand());
}
