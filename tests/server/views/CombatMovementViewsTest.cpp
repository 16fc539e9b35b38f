/*
 * Feeds a book of combat moves to the bridge and compares the delivered views, text for text and
 * in order, with the expected documents. The fixture sets up three stacks and a cargo; a test then
 * changes moves in the book and calls announce(), which sends the update, clears the change marks
 * and hands back the views. Since the marks are shared state kept in the book, what an
 * announcement contains depends on the announcements before it. A move is shown in full by view
 * 118 when new, by 125 when changed and by 39 when removed.
 */
#include "server/model/CombatMoves.h"
#include "server/model/CombatUnit.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Germany moves: armour (3, two moves left) and infantry (2) in 49, a transport (two moves left)
// in 7 carrying infantry (2, one move left).
class CombatMovementViews : public ViewTest {
public:
    // The member initializers below have already run when this body starts, so the three pointers
    // are set. The counts chosen here come back in the views: 2 for the armour and the transport,
    // 1 for the cargo. The infantry is left as created and is expected with 0.
    CombatMovementViews()
    {
        armour->setMovesLeft(2);
        transport->setMovesLeft(2);
        cargo->setMovesLeft(1);
    }

    // The views of one announcement, after which the book forgets its changes, as the phase does.
    std::vector<std::string> announce()
    {
        // The update reads the change marks and leaves them in place, so clearing has to follow
        // it. Cleared first, the update would have no moves to tell of; not cleared, the next
        // announcement would tell of the same moves again.
        bridge.updateCombatMovement(book);
        book.clearChanged();
        // Hands over just the views gathered since the last call, which is why consecutive
        // announcements in a test can be compared one by one.
        return received();
    }

    // View 127 heads the result of each announcement, whether or not the cost has changed, so the
    // expected lists start with it.
    static std::string neutrality(const std::string& cost)
    {
        return viewDocument("<Id>127</Id><uint32>" + cost + "</uint32>");
    }

    // Declaration order matters from here on: the nation is needed to create the stacks, and the
    // transport has to exist before cargo can be added to it.
    Nation* germany = nation(NationId::GERMANY);
    CombatUnit* armour = model.createCombatUnit(UnitType::ARMOR, germany, 3, territory(49));
    CombatUnit* infantry = model.createCombatUnit(UnitType::INFANTRY, germany, 2, territory(49));
    CombatUnit* transport = model.createCombatUnit(UnitType::TRANSPORT, germany, 1, territory(7));
    CombatUnitCargo* cargo = transport->addCargo(UnitType::INFANTRY, germany, 2);
    CombatMoves book;
};

TEST_F(CombatMovementViews, ThePhaseOpensWithTheTreasuryThenTheNeutralityCost)
{
    book.setNeutralityCost(6);
    // The move is in the book before the phase opens, yet the opening view does not list it. View
    // 126 carries just two numbers, the 11 passed to the call and the cost 6 taken from the book.
    CombatMove* move = book.addUnitMove(armour, territory(49), 3);
    bridge.startCombatMovement(book, 11);
    // Told directly through the bridge, without an update. The book still holds the move, so its
    // id can be read for the expected text afterwards.
    bridge.removeCombatMove(*move);
    bridge.stopCombatMovement();
    EXPECT_EQ(received(), (std::vector<std::string>{
                              viewDocument("<Id>126</Id><uint32>11</uint32><uint32>6</uint32>"),
                              viewDocument("<Id>39</Id><UnitMoveId>" + idText(move->unitMoveId()) + "</UnitMoveId>"),
                              viewDocument("<Id>30</Id>")}));
}

TEST_F(CombatMovementViews, AnUnchangedBookSendsTheNeutralityCostAlone)
{
    EXPECT_EQ(announce(), std::vector<std::string>{neutrality("0")});
    // The new move brings a second view behind the cost. That announcement clears its mark, so the
    // following one is back to a single view although the move is still in the book.
    book.addUnitMove(armour, territory(49), 3);
    EXPECT_EQ(announce().size(), 2u);
    book.setNeutralityCost(3);
    EXPECT_EQ(announce(), std::vector<std::string>{neutrality("3")});
}

// Begun and given a step in one handler, changed in the next, removed in the third: each time
// the one view that says so, behind the neutrality cost.
TEST_F(CombatMovementViews, AMoveIsAddedThenChangedThenRemoved)
{
    CombatMove* move = book.addUnitMove(armour, territory(49), 3);
    // Added before the first announcement, the step becomes part of the new move's path, 49 then
    // 8, and causes no change view of its own.
    move->addStep(territory(8));
    // Copied now, so that the check after the removal need not go through the move pointer.
    const std::string id = idText(move->unitMoveId());
    // The part views 118 and 125 have in common: unit id, type, nation and the moves left. The
    // closing 2 is the value set in the fixture.
    const std::string shown = "<UnitId>" + idText(armour->unitId()) + "</UnitId><UnitType>2</UnitType>"
                              "<NationId>1</NationId><uint32>2</uint32>";
    const std::string path = "<PathList><TerritoryId>49</TerritoryId><TerritoryId>8</TerritoryId></PathList>";
    EXPECT_EQ(announce(), (std::vector<std::string>{
                              neutrality("0"),
                              viewDocument("<Id>118</Id><UnitMoveId>" + id +
                                           "</UnitMoveId><uint32>1</uint32><uint32>1</uint32><uint32>3</uint32>"
                                           "<CombatMoveTarget>1</CombatMoveTarget><UnitMoveId>0</UnitMoveId>"
                                           "<uint32>0</uint32>" + shown + "<boolean>0</boolean>" + path)}));

    // Two changes to one move, the size and the closing, are told together in one view 125.
    move->setSize(2);
    move->close();
    book.setNeutralityCost(3);
    // The numbers after the move id read 1, 2, 1, 3: one step taken, the new size 2, a 1 that
    // stays the same throughout these tests, and the stack of 3 given when the move was begun. The
    // boolean is 1 because of close(), and 999 stands where an unlade territory would be named.
    EXPECT_EQ(announce(), (std::vector<std::string>{
                              neutrality("3"),
                              viewDocument("<Id>125</Id><UnitMoveId>" + id +
                                           "</UnitMoveId><uint32>1</uint32><uint32>2</uint32><uint32>1</uint32>"
                                           "<uint32>3</uint32><boolean>1</boolean><TerritoryId>999</TerritoryId>"
                                           "<CombatMoveTarget>1</CombatMoveTarget><TerritoryId>0</TerritoryId>"
                                           "<UnitId>0</UnitId><UnitMoveId>0</UnitMoveId><uint32>0</uint32>" + shown +
                                           "<UnitId>1</UnitId>" + path)}));

    book.remove(move->unitMoveId());
    EXPECT_EQ(announce(), (std::vector<std::string>{
                              neutrality("3"), viewDocument("<Id>39</Id><UnitMoveId>" + id + "</UnitMoveId>")}));
    // The removal was a change like any other: once cleared it is not told again, and the cost
    // stays at 3.
    EXPECT_EQ(announce(), std::vector<std::string>{neutrality("3")});
}

// Cargo moving off its carrier is shown on the carrier's marker; the cargo of a new move is listed
// entry by entry.
TEST_F(CombatMovementViews, NewMovesShowTheirStackAndEveryCargoEntry)
{
    // The view of this move mixes two sources: the unit id is the transport's, while the type 1
    // and the one move left are the cargo's own. Showing the carrier's moves would give 2.
    CombatMove* unload = book.addCargoMove(cargo, transport, territory(7), 2);
    CombatMove* ship = book.addUnitMove(transport, territory(7), 1);
    // Two equal entries for the same cargo. They must come out as two units of 1, not as one unit
    // of 2.
    ship->addLadedCargo(cargo->unitId(), UnitType::INFANTRY, germany, 1);
    ship->addLadedCargo(cargo->unitId(), UnitType::INFANTRY, germany, 1);
    const std::string carrier = "<UnitId>" + idText(transport->unitId()) + "</UnitId>";
    const std::string start = "<PathList><TerritoryId>7</TerritoryId></PathList>";
    const std::string infantryOne = "<Unit><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32></Unit>";
    EXPECT_EQ(announce(),
              (std::vector<std::string>{
                  neutrality("0"),
                  viewDocument("<Id>118</Id><UnitMoveId>" + idText(unload->unitMoveId()) +
                               "</UnitMoveId><uint32>1</uint32><uint32>1</uint32><uint32>2</uint32>"
                               "<CombatMoveTarget>1</CombatMoveTarget><UnitMoveId>0</UnitMoveId><uint32>0</uint32>" +
                               carrier + "<UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32>"
                               "<boolean>0</boolean>" + start),
                  viewDocument("<Id>118</Id><UnitMoveId>" + idText(ship->unitMoveId()) +
                               "</UnitMoveId><uint32>1</uint32><uint32>1</uint32><uint32>1</uint32>"
                               "<CombatMoveTarget>1</CombatMoveTarget><UnitMoveId>0</UnitMoveId><uint32>0</uint32>" +
                               carrier + "<UnitType>10</UnitType><NationId>1</NationId><uint32>2</uint32>"
                               "<boolean>0</boolean>" + start + "<CargoList>" + infantryOne + infantryOne +
                               "</CargoList>")}));

    // Just this move is marked, so the transport's move is not sent again. Its step count, the
    // first number of view 125, is now 1 and its path runs from 7 to 8.
    unload->addStep(territory(8));
    EXPECT_EQ(announce(),
              (std::vector<std::string>{
                  neutrality("0"),
                  viewDocument("<Id>125</Id><UnitMoveId>" + idText(unload->unitMoveId()) +
                               "</UnitMoveId><uint32>1</uint32><uint32>1</uint32><uint32>1</uint32><uint32>2</uint32>"
                               "<boolean>0</boolean><TerritoryId>999</TerritoryId><CombatMoveTarget>1"
                               "</CombatMoveTarget><TerritoryId>0</TerritoryId><UnitId>0</UnitId><UnitMoveId>0"
                               "</UnitMoveId><uint32>0</uint32>" + carrier +
                               "<UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32><UnitId>1</UnitId>"
                               "<PathList><TerritoryId>7</TerritoryId><TerritoryId>8</TerritoryId></PathList>")}));
}

// The transport's update lists aboard its own entries, each by itself, then the moves that
// boarded it (those announced before the one just begun); what went ashore is merged by type and
// nation. The boarded move names the transport it is laded onto.
TEST_F(CombatMovementViews, AChangedMoveShowsWhatIsAboardAndWhatWentAshore)
{
    CombatMove* ship = book.addUnitMove(transport, territory(7), 1);
    CombatMove* tanks = book.addUnitMove(armour, territory(49), 3);
    // The result is dropped on purpose: the call turns both moves into announced ones, so that
    // their later changes come as view 125 instead of 118.
    announce();

    ship->addLadedCargo(cargo->unitId(), UnitType::INFANTRY, germany, 1);
    ship->addLadedCargo(cargo->unitId(), UnitType::INFANTRY, germany, 1);
    // Marked unladed, this entry leaves the aboard list and counts as ashore. Together with the 2
    // unladed on the next line it gives the single merged unit of 3, while the first two entries
    // stay aboard as 1 and 1.
    ship->addLadedCargo(cargo->unitId(), UnitType::INFANTRY, germany, 1)->markUnladed();
    ship->unladeCargo(UnitType::INFANTRY, germany, 2);
    // A target move switches the CombatMoveTarget from 1 to 3. The second argument is the number
    // shown right after the target's id, 0 here and 1 for the infantry below.
    tanks->setTargetMove(ship->unitMoveId(), 0);
    // Fills in the last unit id of the view with the transport's; a move that is not laded shows 1
    // there.
    tanks->ladeOnto(transport);
    CombatMove* foot = book.addUnitMove(infantry, territory(49), 2);
    foot->setSize(2);
    foot->setTargetMove(ship->unitMoveId(), 1);

    const std::string shipId = idText(ship->unitMoveId());
    const std::string transportId = idText(transport->unitId());
    auto unit = [](const char* type, const char* count) {
        return std::string("<Unit><UnitType>") + type + "</UnitType><NationId>1</NationId><uint32>" + count +
               "</uint32></Unit>";
    };
    // New moves go before changed ones, so the infantry begun last is shown first. The aboard list
    // reads 1 and 1 infantry from the entries, then 1 armour and 2 infantry, the sizes of the two
    // moves that boarded.
    EXPECT_EQ(announce(),
              (std::vector<std::string>{
                  neutrality("0"),
                  viewDocument("<Id>118</Id><UnitMoveId>" + idText(foot->unitMoveId()) +
                               "</UnitMoveId><uint32>2</uint32><uint32>1</uint32><uint32>2</uint32>"
                               "<CombatMoveTarget>3</CombatMoveTarget><UnitMoveId>" + shipId +
                               "</UnitMoveId><uint32>1</uint32><UnitId>" + idText(infantry->unitId()) +
                               "</UnitId><UnitType>1</UnitType><NationId>1</NationId><uint32>0</uint32>"
                               "<boolean>0</boolean><PathList><TerritoryId>49</TerritoryId></PathList>"),
                  viewDocument("<Id>125</Id><UnitMoveId>" + shipId +
                               "</UnitMoveId><uint32>0</uint32><uint32>1</uint32><uint32>1</uint32><uint32>1</uint32>"
                               "<boolean>0</boolean><TerritoryId>999</TerritoryId><CombatMoveTarget>1"
                               "</CombatMoveTarget><TerritoryId>0</TerritoryId><UnitId>0</UnitId><UnitMoveId>0"
                               "</UnitMoveId><uint32>0</uint32><UnitId>" + transportId +
                               "</UnitId><UnitType>10</UnitType><NationId>1</NationId><uint32>2</uint32>"
                               "<UnitId>1</UnitId><PathList><TerritoryId>7</TerritoryId></PathList><LadedCargoList>" +
                               unit("1", "1") + unit("1", "1") + unit("2", "1") + unit("1", "2") +
                               "</LadedCargoList><UnladedCargoList>" + unit("1", "3") + "</UnladedCargoList>"),
                  viewDocument("<Id>125</Id><UnitMoveId>" + idText(tanks->unitMoveId()) +
                               "</UnitMoveId><uint32>0</uint32><uint32>1</uint32><uint32>1</uint32><uint32>3</uint32>"
                               "<boolean>0</boolean><TerritoryId>999</TerritoryId><CombatMoveTarget>3"
                               "</CombatMoveTarget><TerritoryId>0</TerritoryId><UnitId>0</UnitId><UnitMoveId>" +
                               shipId + "</UnitMoveId><uint32>0</uint32><UnitId>" + idText(armour->unitId()) +
                               "</UnitId><UnitType>2</UnitType><NationId>1</NationId><uint32>2</uint32><UnitId>" +
                               transportId + "</UnitId><PathList><TerritoryId>49</TerritoryId></PathList>")}));
}

// Units bound to go ashore with the move are no longer shown aboard it.
TEST_F(CombatMovementViews, WithAnUnladeTerritoryTheBoardedUnitsAreNotAboard)
{
    CombatMove* ship = book.addUnitMove(transport, territory(7), 1);
    book.addUnitMove(armour, territory(49), 3)->setTargetMove(ship->unitMoveId(), 0);
    announce();
    // Replaces the 999 in the view by 8. With the armour's move no longer counted aboard nothing
    // is left to list, and the view has no LadedCargoList element at all. The armour's move itself
    // is not sent again.
    ship->setUnladeTerritory(territory(8));
    EXPECT_EQ(announce(),
              (std::vector<std::string>{
                  neutrality("0"),
                  viewDocument("<Id>125</Id><UnitMoveId>" + idText(ship->unitMoveId()) +
                               "</UnitMoveId><uint32>0</uint32><uint32>1</uint32><uint32>1</uint32><uint32>1</uint32>"
                               "<boolean>0</boolean><TerritoryId>8</TerritoryId><CombatMoveTarget>1"
                               "</CombatMoveTarget><TerritoryId>0</TerritoryId><UnitId>0</UnitId><UnitMoveId>0"
                               "</UnitMoveId><uint32>0</uint32><UnitId>" + idText(transport->unitId()) +
                               "</UnitId><UnitType>10</UnitType><NationId>1</NationId><uint32>2</uint32>"
                               "<UnitId>1</UnitId><PathList><TerritoryId>7</TerritoryId></PathList>")}));
}

} // namespace
