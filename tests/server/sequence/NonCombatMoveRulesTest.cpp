#include "server/sequence/NonCombatMoveRules.h"

#include "foundation/ids/NonCombatMoveTarget.h"
#include "foundation/ids/TechnologyId.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/NonCombatMoves.h"
#include "server/model/Territory.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/GuiBridge.h"
#include "tests/server/sequence/CoastBoard.h"
#include "tests/server/sequence/MovementAllowances.h"
#include "tests/server/views/DiscardedViews.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

class CoastModel : public GameModel {
public:
    CoastModel() { newGame(CoastBoard()); }
};

class MoveRulesTest : public testing::Test {
protected:
    Territory* at(uint32_t id) { return model.territory(TerritoryId(id)); }
    Nation* germany() { return model.nation(NationId::GERMANY); }

    CombatUnit* place(const UnitType& type, uint32_t territory, uint32_t count = 1,
                      const NationId& owner = NationId::GERMANY)
    {
        return model.createCombatUnit(type, model.nation(owner), count, at(territory));
    }

    // An ended move of size units of the stack from where it stands to the territory.
    NonCombatMove* ended(CombatUnit* stack, uint32_t to, uint32_t size,
                         std::function<void(NonCombatMove&)> bind = {})
    {
        NonCombatMove* move = book.addUnitMove(stack, model.territoryOf(stack), stack->count(), false);
        return finish(move, to, size, bind);
    }

    NonCombatMove* endedCargo(CombatUnitCargo* cargo, CombatUnit* carrier, uint32_t to, uint32_t size)
    {
        return finish(book.addCargoMove(cargo, carrier, model.territoryOf(carrier), cargo->count()), to, size, {});
    }

    NonCombatMove* finish(NonCombatMove* move, uint32_t to, uint32_t size, const std::function<void(NonCombatMove&)>& bind)
    {
        move->setSize(size);
        move->addStep(at(to));
        if (bind)
            bind(*move);
        move->close();
        book.clearChanged();
        return move;
    }

    CoastModel model;
    Dice dice{1u};
    DiscardedViews views;
    GuiBridge bridge{views};
    SequencedReferee referee{dice, model, bridge};
    NonCombatMoves book;
    NonCombatMoveRules rules{book, referee, model, *model.nation(NationId::GERMANY)};
};

TEST_F(MoveRulesTest, OnlyEndedMovesTakeUnitsAway)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 1, 3);
    ended(infantry, 3, 1);
    NonCombatMove* second = ended(infantry, 3, 1);
    EXPECT_EQ(rules.freeCount(*infantry), 1u);
    EXPECT_FALSE(rules.isFullyMoved(*infantry));

    book.addUnitMove(infantry, at(1), 1, false)->setSize(1);
    book.clearChanged();
    EXPECT_EQ(rules.freeCount(*infantry), 1u) << "an open move takes nothing yet";

    book.remove(second->unitMoveId());
    book.clearChanged();
    EXPECT_EQ(rules.freeCount(*infantry), 2u);
}

TEST_F(MoveRulesTest, TransportsThatUnitsBoardedStay)
{
    struct Case {
        const char* what;
        std::vector<const UnitType*> boarded;
        uint32_t free;
    };
    const Case cases[] = {
        {"nothing boarded", {}, 2},
        {"room 1", {&UnitType::INFANTRY}, 1},
        {"room 2", {&UnitType::ARMOR}, 1},
        {"room 3", {&UnitType::ARMOR, &UnitType::INFANTRY}, 0},
        {"room 4", {&UnitType::ARMOR, &UnitType::ARMOR}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CombatUnit* transports = place(UnitType::TRANSPORT, 100, 2);
        for (const UnitType* type : test.boarded)
            ended(place(*type, 1), 3, 1, [&](NonCombatMove& move) { move.ladeOnto(transports); });
        EXPECT_EQ(rules.freeCount(*transports), test.free);
    }
}

TEST_F(MoveRulesTest, CarrierRoomCountsCargoAndEndedMovesOntoAndOffIt)
{
    CombatUnit* carrier = place(UnitType::CARRIER, 100);
    CombatUnitCargo* aboard = carrier->addCargo(UnitType::FIGHTER, germany(), 1);
    EXPECT_EQ(rules.cargoLoad(*carrier), 1u);
    EXPECT_EQ(rules.freeCargoSpace(*carrier), 1u);
    EXPECT_EQ(rules.freeCapacity(*carrier), 1u);

    ended(place(UnitType::FIGHTER, 1), 100, 1, [&](NonCombatMove& move) { move.setTargetUnit(carrier); });
    EXPECT_EQ(rules.phaseLoad(*carrier), 2u);
    EXPECT_EQ(rules.freeCapacity(*carrier), 0u);
    EXPECT_TRUE(rules.hasLandedFighters(*carrier));

    endedCargo(aboard, carrier, 1, 1);
    EXPECT_EQ(rules.phaseLoad(*carrier), 1u);
    EXPECT_EQ(rules.freeCapacity(*carrier), 1u);
    EXPECT_EQ(rules.freeCargoCount(*aboard), 0u);
}

TEST_F(MoveRulesTest, OnlyTheCarriersThatStayTakeLandings)
{
    CombatUnit* carriers = place(UnitType::CARRIER, 100, 3);
    carriers->addCargo(UnitType::FIGHTER, germany(), 2);
    NonCombatMove* away = ended(carriers, 101, 1);
    away->addCargo(carriers->cargo().next()->unitId(), UnitType::FIGHTER, germany(), 2);
    EXPECT_EQ(rules.phaseLoad(*carriers), 2u) << "the cargo still stands on the stack";
    EXPECT_EQ(rules.freeCapacity(*carriers), 4u) << "two carriers stay, their fighters left with the third";

    ended(carriers, 101, 2);
    EXPECT_EQ(rules.freeCapacity(*carriers), 0u);
}

TEST_F(MoveRulesTest, CargoStacksAreFreeUnlessMovedOffOrTakenAlong)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    CombatUnitCargo* infantry = transport->addCargo(UnitType::INFANTRY, germany(), 2);
    endedCargo(infantry, transport, 1, 1);
    EXPECT_EQ(rules.freeCargoCount(*infantry), 1u);
    NonCombatMove* sailing = ended(transport, 101, 1);
    sailing->addCargo(infantry->unitId(), UnitType::INFANTRY, germany(), 1);
    EXPECT_EQ(rules.freeCargoCount(*infantry), 0u);
}

TEST_F(MoveRulesTest, MovingCarriersHaveRoomForWhatJoinsThem)
{
    CombatUnit* carriers = place(UnitType::CARRIER, 100, 2);
    NonCombatMove* sailing = ended(carriers, 101, 2);
    sailing->addCargo(UnitId(), UnitType::FIGHTER, germany(), 1);
    EXPECT_EQ(rules.freeMoveCapacity(*sailing), 3u);
    ended(place(UnitType::FIGHTER, 1, 2), 100, 2,
          [&](NonCombatMove& move) { move.setTargetMove(sailing->unitMoveId(), 1); });
    EXPECT_EQ(rules.freeMoveCapacity(*sailing), 1u);
    EXPECT_EQ(rules.phaseLoad(*carriers), 2u) << "fighters joining a move of the stack count on it";
}

TEST_F(MoveRulesTest, AircraftMustLandWhereTheyMayNotStay)
{
    struct Case {
        const char* what;
        const UnitType* type;
        uint32_t territory;
        const NationId* owner;
        bool attacked;
        bool mustLand;
    };
    const Case cases[] = {
        {"fighter at sea", &UnitType::FIGHTER, 100, &NationId::GERMANY, false, true},
        {"bomber in an attacked land", &UnitType::BOMBER, 3, &NationId::GERMANY, true, true},
        {"fighter in enemy land", &UnitType::FIGHTER, 6, &NationId::GERMANY, false, true},
        {"fighter at home", &UnitType::FIGHTER, 1, &NationId::GERMANY, false, false},
        {"bomber in allied land", &UnitType::BOMBER, 4, &NationId::GERMANY, false, false},
        {"an ally's fighter at sea", &UnitType::FIGHTER, 100, &NationId::JAPAN, false, false},
        {"infantry in enemy land", &UnitType::INFANTRY, 6, &NationId::GERMANY, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        at(test.territory)->setAttacked(test.attacked);
        EXPECT_EQ(rules.mustLand(*place(*test.type, test.territory, 1, *test.owner)), test.mustLand);
        at(test.territory)->setAttacked(false);
    }
    CombatUnit* gone = place(UnitType::FIGHTER, 100);
    ended(gone, 1, 1);
    EXPECT_FALSE(rules.mustLand(*gone)) << "all its units flew on";
}

TEST_F(MoveRulesTest, AllowancesAndWhatCarriesWhat)
{
    for (const MovementAllowance& row : MOVEMENT_ALLOWANCES)
        EXPECT_EQ(rules.movementAllowance(row.type), row.nonCombat) << row.type.value();
    germany()->addTechnology(TechnologyId::ROCKETS);
    germany()->addTechnology(TechnologyId::LONG_RANGE_AIRCRAFT);
    for (const MovementAllowance& row : MOVEMENT_ALLOWANCES)
        EXPECT_EQ(rules.movementAllowance(row.type), row.nonCombatWithTechnologies) << row.type.value();

    EXPECT_TRUE(rules.mayCarry(UnitType::CARRIER, UnitType::FIGHTER));
    EXPECT_FALSE(rules.mayCarry(UnitType::CARRIER, UnitType::BOMBER));
    EXPECT_TRUE(rules.mayCarry(UnitType::TRANSPORT, UnitType::AA_GUN));
    EXPECT_FALSE(rules.mayCarry(UnitType::TRANSPORT, UnitType::FIGHTER));
    EXPECT_FALSE(rules.mayCarry(UnitType::BATTLESHIP, UnitType::INFANTRY));
}

} // namespace
