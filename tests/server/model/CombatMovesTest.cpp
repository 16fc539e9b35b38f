/*
 * Drives a book of combat moves through the changes a combat phase makes: adding and removing
 * moves, stepping, targeting, loading, unlading and closing. Many checks concern the changed mark,
 * which most tests clear just before an operation so that a set mark can come from that operation
 * alone. The book owns its moves and keeps a neutrality cost that it is given and does not work
 * out. Nations, territories and stacks belong to the fixture, and the moves are given pointers to
 * them.
 */
#include "server/model/CombatMoves.h"

#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// (unit id, type, count, unladed) of each laded-cargo entry.
using Load = std::tuple<uint32_t, uint32_t, uint32_t, bool>;

// Flattens the laded entries into tuples, so one comparison covers content, order and number of
// entries.
std::vector<Load> loadOf(const CombatMove& move)
{
    std::vector<Load> load;
    for (auto range = move.ladedCargo(); range.hasNext();) {
        const CombatMoveCargo* cargo = range.next();
        load.emplace_back(cargo->unitId().value(), cargo->unitType().value(), cargo->count(),
                          cargo->isUnladed());
    }
    return load;
}

class CombatMovesTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The nations come first because
    // territories and stacks take their addresses, and the book comes last because its moves refer
    // to the rest.
    Nation germany{NationId::GERMANY, 30, 30};
    Nation neutral{NationId::NEUTRAL, 0, 0};
    Territory home{TerritoryId(1), TerritoryType::LAND, 3, &germany, false, false};
    Territory sea{TerritoryId(2), TerritoryType::SEA, 0, &neutral, false, false};
    Territory coast{TerritoryId(3), TerritoryType::LAND, 2, &germany, false, false};
    Territory neutralA{TerritoryId(4), TerritoryType::LAND, 0, &neutral, false, false};
    Territory neutralB{TerritoryId(5), TerritoryType::LAND, 0, &neutral, false, false};
    CombatUnit armour{UnitType::ARMOR, &germany, 3};
    CombatUnit transport{UnitType::TRANSPORT, &germany, 1};
    CombatMoves book;
};

} // namespace

TEST_F(CombatMovesTest, NeutralityCostIsKeptThroughTheAnnouncementsOfThePhase)
{
    EXPECT_EQ(book.neutralityCost(), 0u);

    // The phase charges 3 for each distinct neutral territory its moves entered.
    CombatMove* first = book.addUnitMove(&armour, &home, 3);
    first->addStep(&neutralA);
    CombatMove* second = book.addUnitMove(&transport, &home, 1);
    second->addStep(&neutralA);
    // Neutral A has been entered by both moves but counts once, so with B the charge is 2 x 3 = 6.
    second->addStep(&neutralB);
    book.setNeutralityCost(6);
    // Clearing the marks ends an announcement and must leave the cost as it was.
    book.clearChanged();
    EXPECT_EQ(book.neutralityCost(), 6u);

    book.remove(second->unitMoveId());
    // With the second move gone just A has been entered, hence 1 x 3. The caller has to set this;
    // removing a move does not lower the cost.
    book.setNeutralityCost(3);
    book.clearChanged();
    EXPECT_EQ(book.neutralityCost(), 3u);
    book.remove(first->unitMoveId());
    book.clearChanged();
    EXPECT_EQ(book.neutralityCost(), 3u) << "the book does not compute the cost";
}

TEST_F(CombatMovesTest, ACargoMoveTakesItsUnitsFromTheCargoStack)
{
    CombatUnitCargo* cargo = transport.addCargo(UnitType::INFANTRY, &germany, 2);
    // Becomes the move's allowance: movesAllowed reads 1 below, taken from the cargo entry and not
    // from the transport carrying it.
    cargo->setMovesLeft(1);
    CombatMove* move = book.addCargoMove(cargo, &transport, &sea, 2);
    EXPECT_EQ(move->kind(), 2u);
    EXPECT_EQ(move->unitId(), cargo->unitId());
    EXPECT_EQ(move->carrierId(), transport.unitId());
    EXPECT_EQ(move->unitType(), UnitType::INFANTRY);
    EXPECT_EQ(move->stackCount(), 2u);
    EXPECT_EQ(move->movesAllowed(), 1u);
    // A new move already aims at a territory in general, while the target territory id keeps its
    // default value until a target is set.
    EXPECT_EQ(move->combatTarget(), CombatTarget::TERRITORY);
    EXPECT_EQ(move->targetTerritoryId(), TerritoryId());
}

TEST_F(CombatMovesTest, TheTargetDecidesTheCombatTarget)
{
    CombatUnit complex{UnitType::COMPLEX, &germany, 1};
    CombatMove* move = book.addUnitMove(&armour, &home, 3);

    // Aiming at a complex turns the combat target to INDUSTRY without the caller naming it.
    move->setTargetUnit(&complex);
    EXPECT_EQ(move->target(), CombatMoveTarget::UNIT);
    EXPECT_EQ(move->combatTarget(), CombatTarget::INDUSTRY);

    move->setTargetMove(UnitMoveId(5), 1);
    EXPECT_EQ(move->target(), CombatMoveTarget::MOVE);
    EXPECT_EQ(move->combatTarget(), CombatTarget::INDUSTRY) << "a carrying move leaves it";

    // Clears the mark left by the earlier calls, so isChanged below shows that setting a territory
    // marks the move by itself.
    move->clearChanged();
    move->setTargetTerritory(&coast);
    EXPECT_TRUE(move->isChanged());
    EXPECT_EQ(move->target(), CombatMoveTarget::TERRITORY);
    EXPECT_EQ(move->targetTerritoryId(), coast.territoryId());
    EXPECT_EQ(move->combatTarget(), CombatTarget::TERRITORY);
}

TEST_F(CombatMovesTest, AClosedMoveTakesNoStepAndIsNotClosedAgain)
{
    CombatMove* move = book.addUnitMove(&transport, &home, 1);
    // A count of 0 is accepted here; the entry stays in the list until the move is closed.
    move->addLadedCargo(UnitId(100), UnitType::INFANTRY, &germany, 0);
    move->addLadedCargo(UnitId(101), UnitType::ARMOR, &germany, 1);
    move->addStep(&sea);
    move->clearChanged();

    move->close();
    EXPECT_TRUE(move->isClosed());
    EXPECT_TRUE(move->isChanged());
    // Id 101, armour (2), one unit, not unladed. Entry 100 was empty, so closing removed it.
    EXPECT_EQ(loadOf(*move), (std::vector<Load>{{101, 2, 1, false}})) << "empty cargo dropped";

    move->clearChanged();
    // A closed move still accepts cargo, even an empty entry. That gives the second close
    // something it would drop if it ran its clean-up again.
    move->addLadedCargo(UnitId(102), UnitType::INFANTRY, &germany, 0);
    move->clearChanged();
    move->close();
    // Ignored without an error: the step count stays 1 and the move is not marked. A caller has to
    // ask isClosed to learn that the step was refused.
    move->addStep(&coast);
    EXPECT_FALSE(move->isChanged());
    EXPECT_EQ(move->steps(), 1u);
    EXPECT_EQ(loadOf(*move).size(), 2u) << "a second close drops nothing";
}

TEST_F(CombatMovesTest, IncreasingTheSizeByNothingStillMarks)
{
    CombatMove* move = book.addUnitMove(&armour, &home, 3);
    move->increaseSize(0);
    EXPECT_TRUE(move->isChanged());
    // A new move has size 1, although the stack holds 3 units and 3 was passed when adding it.
    EXPECT_EQ(move->size(), 1u);
}

TEST_F(CombatMovesTest, PreviousTerritoryIsWhereTheLastStepCameFrom)
{
    CombatMove* move = book.addUnitMove(&armour, &home, 3);
    EXPECT_EQ(move->previousTerritory(), nullptr) << "no step yet";
    move->addStep(&coast);
    // The starting territory counts as a place the move came from, so one step is enough to give a
    // result; before that the caller has to handle null.
    EXPECT_EQ(move->previousTerritory(), &home);
    move->addStep(&neutralA);
    EXPECT_EQ(move->previousTerritory(), &coast);
    EXPECT_EQ(move->lastTerritory(), &neutralA);
}

// The cargo entries change without marking the move; the move's own cargo operations mark it.
TEST_F(CombatMovesTest, LadedAndUnladedCargo)
{
    CombatMove* move = book.addUnitMove(&transport, &sea, 1);
    EXPECT_FALSE(move->hasLadedCargo());
    CombatMoveCargo* infantry = move->addLadedCargo(UnitId(100), UnitType::INFANTRY, &germany, 1);
    move->addLadedCargo(UnitId(101), UnitType::ARMOR, &germany, 1);
    EXPECT_TRUE(move->isChanged());
    EXPECT_TRUE(move->hasLadedCargo());

    move->clearChanged();
    // Works on the entry directly: 1 + 1 gives 2 units and the unladed flag is set, with the move
    // itself left unmarked.
    infantry->add(1);
    infantry->markUnladed();
    // A zero amount and an unknown id are both ignored. Neither marks the move, and 999 does not
    // create an entry.
    move->increaseCargo(UnitId(100), 0);
    move->increaseCargo(UnitId(999), 1);
    EXPECT_FALSE(move->isChanged());
    EXPECT_EQ(loadOf(*move), (std::vector<Load>{{100, 1, 2, true}, {101, 2, 1, false}}));

    // The same call with a real amount does mark: 1 + 2 gives 3 units in entry 101.
    move->increaseCargo(UnitId(101), 2);
    EXPECT_TRUE(move->isChanged());
    move->clearChanged();
    infantry->clear();
    EXPECT_TRUE(infantry->isEmpty());
    // Dropping empty entries leaves no mark, whereas removeCargo further down does. Code that
    // relies on the mark to announce a change has to keep this difference in mind.
    move->removeEmptyCargo();
    EXPECT_FALSE(move->isChanged());
    EXPECT_EQ(loadOf(*move), (std::vector<Load>{{101, 2, 3, false}}));

    move->removeCargo(UnitId(101));
    EXPECT_TRUE(move->isChanged());
    EXPECT_FALSE(move->hasLadedCargo());

    EXPECT_FALSE(move->hasUnladedCargo());
    move->clearChanged();
    // Recorded by type, nation and count, not by unit id. No laded entry is needed, since that
    // list is empty by now.
    move->unladeCargo(UnitType::INFANTRY, &germany, 2);
    EXPECT_TRUE(move->isChanged());
    auto unladed = move->unladedCargo();
    ASSERT_TRUE(unladed.hasNext());
    std::shared_ptr<const CombatMove::UnladedCargo> kept = unladed.next();
    EXPECT_FALSE(unladed.hasNext());

    move->clearChanged();
    EXPECT_FALSE(move->hasUnladeTerritory());
    move->setUnladeTerritory(&coast);
    EXPECT_TRUE(move->isChanged());
    EXPECT_EQ(move->unladeTerritory(), &coast);

    // The move must not be used after this point. The entry stays readable because the shared_ptr
    // in kept holds it.
    book.remove(move->unitMoveId());
    book.clearChanged();
    EXPECT_EQ(kept->unitType, UnitType::INFANTRY) << "a shared entry outlives its move";
    EXPECT_EQ(kept->nation, &germany);
    EXPECT_EQ(kept->count, 2u);
}
