/*
 * Pins down the exact XML documents the bridge sends for non-combat moves. The tests change moves
 * in the book, announce() has the bridge tell what changed and then clears the change marks, and
 * the documents received are compared with literals, field by field and in order. A new move is
 * told by document 117, a changed one by 116 and a removed one by 39. What has been read once is
 * not returned again, so an expectation covers what was sent since the one before it.
 */
#include "server/model/CombatUnit.h"
#include "server/model/NonCombatMoves.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The United Kingdom moves: a transport (two moves left) in 7 carrying one infantry, and four
// infantry in 8.
class NonCombatMovementViews : public ViewTest {
public:
    // Runs after the members below are built, so transport is already set. The 2 reappears in the
    // transport's views: in the first uint32 after NationId in document 117 and in the uint32
    // before UnitType in document 116.
    NonCombatMovementViews() { transport->setMovesLeft(2); }

    // The views of one announcement, after which the book forgets its changes, as the phase does.
    std::vector<std::string> announce()
    {
        // The update reads the change marks, so it has to come before clearChanged(). Clearing
        // first would leave it nothing to tell.
        bridge.updateNonCombatMovement(book);
        // Without this the next call would tell the same moves again, and the tests that expect an
        // empty second announcement would fail.
        book.clearChanged();
        return received();
    }

    // The transport's move, announced, carrying the infantry aboard.
    NonCombatMove* shipMove()
    {
        // The path starts and stays in 7 because no step is added. The cargo entry of one infantry
        // is the base for the merged count checked later.
        NonCombatMove* move = book.addUnitMove(transport, territory(7), 1, true);
        move->addCargo(carried->unitId(), UnitType::INFANTRY, britain, 1);
        // The result is dropped on purpose: the ship's 117 is consumed here, so a later change to
        // the ship shows up as a 116.
        announce();
        return move;
    }

    // One entry of a CargoList, always infantry (1) of nation 4. The count is passed as text
    // because it goes into the document unchanged.
    static std::string infantry(const char* count)
    {
        return std::string("<Unit><UnitType>1</UnitType><NationId>4</NationId><uint32>") + count + "</uint32></Unit>";
    }

    // Members are initialised in the order they are declared, after the ViewTest base. Both stacks
    // need britain, and carried needs transport, so these lines must keep their order.
    Nation* britain = nation(NationId::UNITED_KINGDOM);
    CombatUnit* transport = model.createCombatUnit(UnitType::TRANSPORT, britain, 1, territory(7));
    // Points at the cargo entry inside the transport, not at a stack on the board. Its unitId()
    // identifies the infantry when it is named as cargo of a move.
    CombatUnitCargo* carried = transport->addCargo(UnitType::INFANTRY, britain, 1);
    CombatUnit* foot = model.createCombatUnit(UnitType::INFANTRY, britain, 4, territory(8));
    NonCombatMoves book;
};

// Opening and closing send a bare id, 31 and 32. The removal sent directly through the bridge has
// the same form, document 39 with the move's id, as one found by an update of the book.
TEST_F(NonCombatMovementViews, ThePhaseOpensAndClosesWithoutABody)
{
    // Serves to supply a move id. The move is never announced, and startNonCombatMovement() is not
    // given the book, so no 117 appears among the expected documents.
    NonCombatMove* move = book.addUnitMove(foot, territory(8), 2, false);
    bridge.startNonCombatMovement();
    bridge.removeNonCombatMove(*move);
    bridge.stopNonCombatMovement();
    EXPECT_EQ(received(), (std::vector<std::string>{
                              viewDocument("<Id>31</Id>"),
                              viewDocument("<Id>39</Id><UnitMoveId>" + idText(move->unitMoveId()) + "</UnitMoveId>"),
                              viewDocument("<Id>32</Id>")}));
}

// Nothing to tell, nothing sent; each change of a move is told by its one view.
TEST_F(NonCombatMovementViews, AMoveIsAddedThenChangedThenRemoved)
{
    // The book is still empty, so there is no document at all, not a document with an empty list.
    EXPECT_EQ(announce(), std::vector<std::string>{});
    // Adding, resizing and extending before a single announcement gives one document with the
    // final state: size 2 and the path 8, 49.
    NonCombatMove* move = book.addUnitMove(foot, territory(8), 4, false);
    move->setSize(2);
    move->addStep(territory(49));
    // Copied while the move is still in the book, because the last expectations need the id after
    // book.remove().
    const std::string id = idText(move->unitMoveId());
    const std::string unit = "<UnitId>" + idText(foot->unitId()) + "</UnitId>";
    const std::string path = "<PathList><TerritoryId>8</TerritoryId><TerritoryId>49</TerritoryId></PathList>";
    // After NationId come 0 for the foot stack, the size 2, then 1, then the 4 passed to
    // addUnitMove. The path begins with the start territory 8, followed by the added step 49.
    EXPECT_EQ(announce(), std::vector<std::string>{viewDocument(
                              "<Id>117</Id><UnitMoveId>" + id + "</UnitMoveId>" + unit +
                              "<UnitType>1</UnitType><NationId>4</NationId><uint32>0</uint32><uint32>2</uint32>"
                              "<uint32>1</uint32><uint32>4</uint32><NonCombatMoveTarget>1</NonCombatMoveTarget>"
                              "<UnitMoveId>0</UnitMoveId><uint32>0</uint32><boolean>0</boolean><boolean>0</boolean>" +
                              path)});
    EXPECT_EQ(announce(), std::vector<std::string>{});

    // Two changes to one move before an announcement are merged into one 116 that shows both: the
    // size is now 3, and the last boolean before the path is 1 because of close().
    move->setSize(3);
    move->close();
    // The TerritoryId after the target is the end of the path, 49. The last uint32 is 1 for one
    // step, one less than the number of territories in the path.
    EXPECT_EQ(announce(), std::vector<std::string>{viewDocument(
                              "<Id>116</Id><UnitMoveId>" + id + "</UnitMoveId>" + unit +
                              "<uint32>0</uint32><UnitType>1</UnitType><NationId>4</NationId><uint32>3</uint32>"
                              "<uint32>1</uint32><uint32>4</uint32><NonCombatMoveTarget>1</NonCombatMoveTarget>"
                              "<TerritoryId>49</TerritoryId><UnitId>0</UnitId><UnitMoveId>0</UnitMoveId>"
                              "<uint32>0</uint32><boolean>0</boolean><TerritoryId>0</TerritoryId><boolean>0</boolean>"
                              "<UnitId>0</UnitId><uint32>1</uint32><boolean>1</boolean>" + path)});

    // A removed move is told by its id alone, and once: the second announcement is empty again.
    book.remove(move->unitMoveId());
    EXPECT_EQ(announce(), std::vector<std::string>{viewDocument("<Id>39</Id><UnitMoveId>" + id + "</UnitMoveId>")});
    EXPECT_EQ(announce(), std::vector<std::string>{});
}

// A transport's move is marked; units carried off it are shown on the transport's marker and not
// marked. A new move lists every cargo entry, a changed one merges them by type and nation.
TEST_F(NonCombatMovementViews, TransportsAndTheirCargoAreShownOnTheTransport)
{
    // The true passed here becomes the last boolean before the path in document 117. The move
    // carried off the ship shows 0 there.
    NonCombatMove* ship = book.addUnitMove(transport, territory(7), 1, true);
    // The same entry is added twice so that the two forms differ: the new move lists one and one,
    // and the changed move later lists a single entry of two.
    ship->addCargo(carried->unitId(), UnitType::INFANTRY, britain, 1);
    ship->addCargo(carried->unitId(), UnitType::INFANTRY, britain, 1);
    // The view of this move names the transport's UnitId but keeps the infantry's own type 1 and
    // size 1. It has no CargoList element, since the move itself carries nothing.
    NonCombatMove* off = book.addCargoMove(carried, transport, territory(7), 1);
    const std::string transportId = "<UnitId>" + idText(transport->unitId()) + "</UnitId>";
    const std::string start = "<PathList><TerritoryId>7</TerritoryId></PathList>";
    EXPECT_EQ(announce(),
              (std::vector<std::string>{
                  viewDocument("<Id>117</Id><UnitMoveId>" + idText(ship->unitMoveId()) + "</UnitMoveId>" +
                               transportId +
                               "<UnitType>10</UnitType><NationId>4</NationId><uint32>2</uint32><uint32>1</uint32>"
                               "<uint32>1</uint32><uint32>1</uint32><NonCombatMoveTarget>1</NonCombatMoveTarget>"
                               "<UnitMoveId>0</UnitMoveId><uint32>0</uint32><boolean>0</boolean><boolean>1</boolean>" +
                               start + "<CargoList>" + infantry("1") + infantry("1") + "</CargoList>"),
                  viewDocument("<Id>117</Id><UnitMoveId>" + idText(off->unitMoveId()) + "</UnitMoveId>" +
                               transportId +
                               "<UnitType>1</UnitType><NationId>4</NationId><uint32>0</uint32><uint32>1</uint32>"
                               "<uint32>1</uint32><uint32>1</uint32><NonCombatMoveTarget>1</NonCombatMoveTarget>"
                               "<UnitMoveId>0</UnitMoveId><uint32>0</uint32><boolean>0</boolean><boolean>0</boolean>" +
                               start)}));

    // Nothing about the ship has altered, so it is marked by hand. Otherwise only the other move,
    // changed by its new step, would be announced.
    ship->markChanged();
    off->addStep(territory(8));
    // The fields between the end territory and the step count as they stand for a move that has no
    // target move, no territory to unlade into and has not been laded onto a transport. The next
    // test fills several of them.
    const std::string unbound = "<UnitId>0</UnitId><UnitMoveId>0</UnitMoveId><uint32>0</uint32><boolean>0</boolean>"
                                "<TerritoryId>0</TerritoryId><boolean>0</boolean><UnitId>0</UnitId>";
    // The ship still ends in 7 with 0 steps, while the move off it now ends in 8 with 1 step and a
    // path of 7, 8.
    EXPECT_EQ(announce(),
              (std::vector<std::string>{
                  viewDocument("<Id>116</Id><UnitMoveId>" + idText(ship->unitMoveId()) + "</UnitMoveId>" +
                               transportId +
                               "<uint32>2</uint32><UnitType>10</UnitType><NationId>4</NationId><uint32>1</uint32>"
                               "<uint32>1</uint32><uint32>1</uint32><NonCombatMoveTarget>1</NonCombatMoveTarget>"
                               "<TerritoryId>7</TerritoryId>" + unbound + "<uint32>0</uint32><boolean>0</boolean>" +
                               start + "<CargoList>" + infantry("2") + "</CargoList>"),
                  viewDocument("<Id>116</Id><UnitMoveId>" + idText(off->unitMoveId()) + "</UnitMoveId>" +
                               transportId +
                               "<uint32>0</uint32><UnitType>1</UnitType><NationId>4</NationId><uint32>1</uint32>"
                               "<uint32>1</uint32><uint32>1</uint32><NonCombatMoveTarget>1</NonCombatMoveTarget>"
                               "<TerritoryId>8</TerritoryId>" + unbound + "<uint32>1</uint32><boolean>0</boolean>"
                               "<PathList><TerritoryId>7</TerritoryId><TerritoryId>8</TerritoryId></PathList>")}));
}

// Units laded into the transport's move join its cargo, merged with the infantry aboard, also
// when the move has a territory to unlade into; the laded move names the transport.
TEST_F(NonCombatMovementViews, UnitsLadedIntoAMoveJoinItsCargo)
{
    // The ship's move has already been announced, so below it is told as changed, with its cargo
    // merged.
    NonCombatMove* ship = shipMove();
    NonCombatMove* boarding = book.addUnitMove(foot, territory(8), 3, false);
    boarding->setSize(2);
    boarding->addStep(territory(49));
    // Binding to the ship's move turns the NonCombatMoveTarget from 1 into 3 and puts the ship's
    // move id into the UnitMoveId field.
    boarding->setTargetMove(ship->unitMoveId(), 0);
    // Sets the boolean before the second TerritoryId to 1 and that territory to 8. The ship's own
    // path remains just 7.
    ship->setUnladeTerritory(territory(8));
    const std::string shipId = idText(ship->unitMoveId());
    const std::string footId = "<UnitId>" + idText(foot->unitId()) + "</UnitId>";
    const std::string transportId = idText(transport->unitId());
    const std::string boardingPath = "<PathList><TerritoryId>8</TerritoryId><TerritoryId>49</TerritoryId></PathList>";
    // The new move comes before the changed one, although the ship's move was added to the book
    // first. The ship's cargo is 3: the one infantry aboard plus the 2 boarding.
    EXPECT_EQ(announce(),
              (std::vector<std::string>{
                  viewDocument("<Id>117</Id><UnitMoveId>" + idText(boarding->unitMoveId()) + "</UnitMoveId>" + footId +
                               "<UnitType>1</UnitType><NationId>4</NationId><uint32>0</uint32><uint32>2</uint32>"
                               "<uint32>1</uint32><uint32>3</uint32><NonCombatMoveTarget>3</NonCombatMoveTarget>"
                               "<UnitMoveId>" + shipId + "</UnitMoveId><uint32>0</uint32><boolean>0</boolean>"
                               "<boolean>0</boolean>" + boardingPath),
                  viewDocument("<Id>116</Id><UnitMoveId>" + shipId + "</UnitMoveId><UnitId>" + transportId +
                               "</UnitId><uint32>2</uint32><UnitType>10</UnitType><NationId>4</NationId>"
                               "<uint32>1</uint32><uint32>1</uint32><uint32>1</uint32>"
                               "<NonCombatMoveTarget>1</NonCombatMoveTarget><TerritoryId>7</TerritoryId>"
                               "<UnitId>0</UnitId><UnitMoveId>0</UnitMoveId><uint32>0</uint32><boolean>1</boolean>"
                               "<TerritoryId>8</TerritoryId><boolean>0</boolean><UnitId>0</UnitId><uint32>0</uint32>"
                               "<boolean>0</boolean><PathList><TerritoryId>7</TerritoryId></PathList><CargoList>" +
                               infantry("3") + "</CargoList>")}));

    // Lading changes just the boarding move, so the ship is not told again. The view keeps the
    // ship's move as its target and now also has the boolean 1 followed by the transport's UnitId.
    boarding->ladeOnto(transport);
    EXPECT_EQ(announce(), std::vector<std::string>{viewDocument(
                              "<Id>116</Id><UnitMoveId>" + idText(boarding->unitMoveId()) + "</UnitMoveId>" + footId +
                              "<uint32>0</uint32><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32>"
                              "<uint32>1</uint32><uint32>3</uint32><NonCombatMoveTarget>3</NonCombatMoveTarget>"
                              "<TerritoryId>49</TerritoryId><UnitId>0</UnitId><UnitMoveId>" + shipId +
                              "</UnitMoveId><uint32>0</uint32><boolean>0</boolean><TerritoryId>0</TerritoryId>"
                              "<boolean>1</boolean><UnitId>" + transportId + "</UnitId><uint32>1</uint32>"
                              "<boolean>0</boolean>" + boardingPath)});
}

} // namespace
