/*
 * Checks what the non-combat book and its moves do beyond the behaviour shared with the combat
 * book: the transport flag, moves begun from cargo, cargo entries and the territory for unlading.
 * Each test begins moves in a fresh book from a German transport at sea, changes them and reads
 * them back. Since the changed flag stays up once raised, the tests clear it before each operation
 * whose own effect on it they want to see.
 */
#include "server/model/NonCombatMoves.h"

#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// (unit id, type, nation, count) of each cargo entry.
using Load = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;

// Flattens the cargo entries into tuples in list order, so that one comparison covers the number
// of entries, their order and their contents.
std::vector<Load> loadOf(const NonCombatMove& move)
{
    std::vector<Load> load;
    for (auto range = move.cargo(); range.hasNext();) {
        const NonCombatMoveCargo* cargo = range.next();
        load.emplace_back(cargo->unitId().value(), cargo->unitType().value(),
                          cargo->nation()->nationId().value(), cargo->count());
    }
    return load;
}

class NonCombatMovesTest : public testing::Test {
protected:
    // The nations are declared before the territories and the transport that take their addresses,
    // and the book last, so that it is destroyed first.
    Nation germany{NationId::GERMANY, 30, 30};
    Nation japan{NationId::JAPAN, 30, 30};
    Nation neutral{NationId::NEUTRAL, 0, 0};
    Territory home{TerritoryId(1), TerritoryType::LAND, 3, &germany, false, false};
    Territory sea{TerritoryId(2), TerritoryType::SEA, 0, &neutral, false, false};
    Territory coast{TerritoryId(3), TerritoryType::LAND, 2, &germany, false, false};
    CombatUnit transport{UnitType::TRANSPORT, &germany, 1};
    NonCombatMoves book;
};

} // namespace

TEST_F(NonCombatMovesTest, MovesCarryTheTransportFlagTheyWereGiven)
{
    // The cargo is Japanese on a German transport, so the nation of the cargo move shows whether
    // it was taken from the cargo or from its carrier.
    CombatUnitCargo* cargo = transport.addCargo(UnitType::FIGHTER, &japan, 2);
    EXPECT_TRUE(book.addUnitMove(&transport, &sea, 1, true)->isTransport());
    EXPECT_FALSE(book.addUnitMove(&transport, &sea, 1, false)->isTransport());
    NonCombatMove* cargoMove = book.addCargoMove(cargo, &transport, &sea, 2);
    EXPECT_FALSE(cargoMove->isTransport());
    EXPECT_EQ(cargoMove->kind(), 2u);
    EXPECT_EQ(cargoMove->unitId(), cargo->unitId());
    EXPECT_EQ(cargoMove->carrierId(), transport.unitId());
    EXPECT_EQ(cargoMove->nation(), &japan);
    EXPECT_EQ(cargoMove->target(), NonCombatMoveTarget::TERRITORY);
}

TEST_F(NonCombatMovesTest, IncreasingTheSizeByNothingDoesNotMark)
{
    NonCombatMove* move = book.addUnitMove(&transport, &sea, 1, true);
    // Adding 0 leaves the size at 1 and must not raise the flag; adding 1 gives 2 and does.
    move->increaseSize(0);
    EXPECT_FALSE(move->isChanged());
    move->increaseSize(1);
    EXPECT_TRUE(move->isChanged());
    EXPECT_EQ(move->size(), 2u);
}

TEST_F(NonCombatMovesTest, AClosedMoveStillStepsAndClosesAgain)
{
    NonCombatMove* move = book.addUnitMove(&transport, &sea, 1, true);
    // An entry may be added with count 0. It stays until close drops it, which leaves only unit
    // 101: type value 2, nation value 2, count 1.
    move->addCargo(UnitId(100), UnitType::INFANTRY, &germany, 0);
    move->addCargo(UnitId(101), UnitType::ARMOR, &japan, 1);
    move->close();
    EXPECT_TRUE(move->isClosed());
    EXPECT_EQ(loadOf(*move), (std::vector<Load>{{101, 2, 2, 1}})) << "empty cargo dropped";

    move->clearChanged();
    move->addStep(&coast);
    EXPECT_TRUE(move->isChanged());
    EXPECT_EQ(move->lastTerritory(), &coast);

    move->clearChanged();
    // Closing marks the move even when it is closed already, unlike the size setters, which stay
    // silent when nothing changes.
    move->close();
    EXPECT_TRUE(move->isChanged());
    EXPECT_TRUE(move->isClosed());
}

TEST_F(NonCombatMovesTest, CargoAndUnladeTerritory)
{
    NonCombatMove* move = book.addUnitMove(&transport, &sea, 1, true);
    EXPECT_FALSE(move->hasCargo());
    move->addCargo(UnitId(100), UnitType::INFANTRY, &germany, 1);
    EXPECT_TRUE(move->isChanged());
    EXPECT_TRUE(move->hasCargo());

    move->clearChanged();
    move->increaseCargo(UnitId(100), 0);
    EXPECT_FALSE(move->isChanged());
    // The entry was added with count 1, so this makes 2, the last number of the tuple below.
    move->increaseCargo(UnitId(100), 1);
    EXPECT_TRUE(move->isChanged());
    EXPECT_EQ(loadOf(*move), (std::vector<Load>{{100, 1, 1, 2}}));

    move->clearChanged();
    EXPECT_FALSE(move->hasUnladeTerritory());
    // Before a territory is set the id equals a default TerritoryId, so it can be read without
    // asking hasUnladeTerritory first.
    EXPECT_EQ(move->unladeTerritoryId(), TerritoryId());
    move->setUnladeTerritory(&coast);
    EXPECT_TRUE(move->isChanged());
    EXPECT_TRUE(move->hasUnladeTerritory());
    EXPECT_EQ(move->unladeTerritoryId(), coast.territoryId());

    // Removing the only entry takes it out of the list altogether, and hasCargo turns false again.
    move->removeCargo(UnitId(100));
    EXPECT_FALSE(move->hasCargo());
}
