/*
 * Sends the referee's combat-movement requests against a known board and checks which are
 * accepted, which views they send out and what the queries answer. A test places extra units and
 * technologies first and then starts the phase, with enter() or, in the last test, with a referee
 * of its own. A begun move yields a UnitMoveId, which later requests use to resize, step, aim,
 * lade, unlade, end or take back the move. Only one move can be current at a time, so the loops
 * over cases abort their move before the next case begins. Collected views are emptied by
 * bodies(), which is why it is often called with its result ignored just before the request under
 * test.
 */
#include "foundation/ids/ActionId.h"
#include "foundation/ids/TechnologyId.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/sequence/CombatMovementFixture.h"
#include "tests/support/SeaLaneBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The Soviet Union moves first on the standard setup: a transport and a submarine in zone 11,
// which borders only Soviet 67 (infantry 3, armour 1, a gun, a fighter) and zone 81 (British
// ships); 81 borders German 46, British 48, neutral 59 and zone 10 (German ships), which borders
// 67. Empty zone 14 lies between Soviet 22 (infantry 5), German 120 and neutral 119. German
// industrial complexes stand in 49 and 101, 3 borders from Soviet 77; the Japanese one in 62
// lies 5 away.

using CombatTargets = CombatMovementTest;

namespace {

// Builds the text of one flag as it stands in a serialised answer, so expected answers can be put
// together by joining: has(true) + has(false) gives a 1 element followed by a 0 element.
std::string has(bool flag)
{
    return flag ? "<boolean>1</boolean>" : "<boolean>0</boolean>";
}

} // namespace

TEST_F(CombatTargets, RocketsAreAimedAtEnemyIndustryWithinThreeBorders)
{
    current()->addTechnology(TechnologyId::ROCKETS);
    // No complex on the standard board gives the case just out of range, so one is added 4 borders
    // from 77. With those at 3 and 5 borders the limit is pinned from both sides.
    place(68, UnitType::NEW_COMPLEX, 1, NationId::GERMANY);
    enter();
    struct Case {
        const char* what;
        CombatUnit* target;
        bool accepted;
    };
    const Case cases[] = {
        {"a complex 3 borders away", stackAt(49, UnitType::COMPLEX, NationId::GERMANY), true},
        {"a complex 4 borders away", stackAt(68, UnitType::NEW_COMPLEX, NationId::GERMANY), false},
        {"a complex 5 borders away", stackAt(62, UnitType::COMPLEX, NationId::JAPAN), false},
        {"an ally's complex", stackAt(48, UnitType::COMPLEX, NationId::UNITED_KINGDOM), false},
        {"enemy infantry", stackAt(36, UnitType::INFANTRY, NationId::GERMANY), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitMoveId move = begin(stackAt(77, UnitType::AA_GUN));
        // A gun's move starts at size 1 and cannot grow, even before it has a target.
        EXPECT_FALSE(changeMoveSize(move, 1).isAccepted());
        // Drops the views sent by begin(), so that names() below sees only what the aiming itself
        // sent: three views when it is accepted, none when it is refused.
        bodies();
        EXPECT_EQ(moveToUnit(move, c.target->unitId()).isAccepted(), c.accepted);
        std::vector<std::string> views = names();
        if (c.accepted)
            EXPECT_EQ(views, (std::vector<std::string>{"UpdateCombatMovement", "UpdateCombatMove", "Refresh"}));
        else
            EXPECT_EQ(views, std::vector<std::string>{});
        // The same gun serves all five cases. Taking the move back frees it, and also gives back
        // the one rocket attack of the turn after the accepted case.
        ASSERT_TRUE(abortMove(move).isAccepted());
    }
}

TEST_F(CombatTargets, OneGunFiresRocketsInATurn)
{
    current()->addTechnology(TechnologyId::ROCKETS);
    enter();
    const UnitMoveId rocket = begin(stackAt(77, UnitType::AA_GUN));
    ASSERT_TRUE(moveToUnit(rocket, stackAt(49, UnitType::COMPLEX, NationId::GERMANY)->unitId()).isAccepted());
    // The rocket move is ended first, so the refusal that follows comes from the rocket already
    // used and not from another move still being current.
    ASSERT_TRUE(endMove(rocket).isAccepted());
    EXPECT_FALSE(beginMove(stackAt(67, UnitType::AA_GUN)->unitId()).isAccepted());
    // An ended move can still be taken back. That returns the rocket attack to the nation, and the
    // gun in 67 that was refused a moment ago may now begin.
    ASSERT_TRUE(abortMove(rocket).isAccepted());
    EXPECT_TRUE(beginMove(stackAt(67, UnitType::AA_GUN)->unitId()).isAccepted());
}

TEST_F(CombatTargets, BombersRaidIndustryBesideThemWhileTheyHaveAStepLeft)
{
    CombatUnit* bomber = place(67, UnitType::BOMBER, 1);
    enter();
    struct Case {
        const char* what;
        uint32_t movesLeft;
        CombatUnit* target;
        bool aimed;
        bool ended;
    };
    // The flight to 36 costs one step and the raid on 49 another. With 6 moves, 4 remain after the
    // raid and the move ends. With 2, the raid uses the last one, so aiming works but ending is
    // refused. With 1, nothing is left on reaching 36, so both are refused. In the last two cases
    // only the aim fails: the bomber stays in 36 with 5 moves and may end there.
    const Case cases[] = {
        {"a complex with moves to fly home", 6, stackAt(49, UnitType::COMPLEX, NationId::GERMANY), true, true},
        {"a complex with its last step", 2, stackAt(49, UnitType::COMPLEX, NationId::GERMANY), true, false},
        {"a complex with no step left", 1, stackAt(49, UnitType::COMPLEX, NationId::GERMANY), false, false},
        {"infantry, still ending at a battle", 6, stackAt(49, UnitType::INFANTRY, NationId::GERMANY), false, true},
        {"a complex across no border", 6, stackAt(62, UnitType::COMPLEX, NationId::JAPAN), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One bomber flies all five cases, so its moves are set afresh each time, before begin()
        // and the first step draw on them.
        bomber->setMovesLeft(c.movesLeft);
        const UnitMoveId raid = begin(bomber);
        ASSERT_TRUE(moveToTerritory(raid, 36).isAccepted());
        EXPECT_EQ(moveToUnit(raid, c.target->unitId()).isAccepted(), c.aimed);
        EXPECT_EQ(endMove(raid).isAccepted(), c.ended);
        // Works whether or not endMove() was accepted: a refused ending leaves the move current,
        // and a current move can be taken back just like an ended one.
        ASSERT_TRUE(abortMove(raid).isAccepted());
    }
}

TEST_F(CombatTargets, FightersAndShipsAreAimedAtNoUnit)
{
    enter();
    const UnitId complex = stackAt(49, UnitType::COMPLEX, NationId::GERMANY)->unitId();
    const UnitMoveId fighter = begin(stackAt(67, UnitType::FIGHTER));
    // The fighter takes the same route as the raiding bomber, to 36 beside the complex in 49, so
    // its refusal is due to the type of unit and not to distance.
    ASSERT_TRUE(moveToTerritory(fighter, 36).isAccepted());
    EXPECT_FALSE(moveToUnit(fighter, complex).isAccepted());
    ASSERT_TRUE(abortMove(fighter).isAccepted());
    const UnitMoveId submarine = begin(stackAt(11, UnitType::SUBMARINE));
    EXPECT_FALSE(moveToUnit(submarine, stackAt(11, UnitType::TRANSPORT)->unitId()).isAccepted());
    // An id that belongs to no stack must be refused like any other bad target. The u suffix is
    // needed because the number is beyond the signed 32-bit range.
    EXPECT_FALSE(moveToUnit(submarine, UnitId(4000000000u)).isAccepted());
}

TEST_F(CombatTargets, LandUnitsBoardATransportBesideThemAndStepAshoreOnEnemyLandNext)
{
    // Zone 14 is empty on the standard setup. A transport there lies beside Soviet 22, where the
    // infantry boards, and beside both 120 and 119, where it may land.
    const UnitId transport = place(14, UnitType::TRANSPORT, 1)->unitId();
    enter();
    struct Case {
        const char* what;
        uint32_t ashore;
        bool accepted;
    };
    const Case cases[] = {
        {"enemy land", 120, true},
        {"neutral land", 119, true},
        {"its own land", 22, false},
        {"a sea zone", 26, false},
        {"land across no border", 46, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitMoveId move = begin(stackAt(22, UnitType::INFANTRY));
        // The second argument is a change, not a new size: the move begins with one infantry and
        // now has two, which fills the transport.
        ASSERT_TRUE(changeMoveSize(move, 1).isAccepted());
        bodies();
        ASSERT_TRUE(moveToUnit(move, transport).isAccepted());
        std::optional<ShownMove> shown = shownMove(bodies(), move);
        // Stops the test when no view showed the move, since the lines below dereference the
        // optional.
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->steps, 1u);
        // Boarding counts as a step and caps the move at what the transport holds. The stack in 22
        // has five infantry, yet the largest size is now 2, so adding a third is refused on the
        // next line.
        EXPECT_EQ(shown->maxSize, 2u);
        EXPECT_FALSE(changeMoveSize(move, 1).isAccepted());
        EXPECT_EQ(moveToTerritory(move, c.ashore).isAccepted(), c.accepted);
        // Puts the two infantry back in 22 and empties the transport, so each case boards from the
        // same position.
        ASSERT_TRUE(abortMove(move).isAccepted());
    }
}

TEST_F(CombatTargets, LadingOntoATransportNeedsItsRoomItsNationAndAMoveNotBegun)
{
    const UnitId transport = place(14, UnitType::TRANSPORT, 1)->unitId();
    // Soviet 22 has no armour of its own on the standard setup, and the armour case needs some
    // beside zone 14.
    place(22, UnitType::ARMOR, 1);
    enter();
    struct Case {
        const char* what;
        uint32_t start;
        const UnitType* type;
        uint32_t size;
        UnitId target;
        bool accepted;
    };
    const Case cases[] = {
        {"two infantry", 22, &UnitType::INFANTRY, 2, transport, true},
        {"armour", 22, &UnitType::ARMOR, 1, transport, true},
        {"three infantry, more than it holds", 22, &UnitType::INFANTRY, 3, transport, false},
        {"onto an enemy transport", 67, &UnitType::INFANTRY, 1,
         stackAt(10, UnitType::TRANSPORT, NationId::GERMANY)->unitId(), false},
        {"onto a submarine", 67, &UnitType::INFANTRY, 1, stackAt(11, UnitType::SUBMARINE)->unitId(), false},
        {"a transport across no border", 67, &UnitType::INFANTRY, 1, transport, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitMoveId move = begin(stackAt(c.start, *c.type));
        // A move begins at size 1 and changeMoveSize() takes a signed difference, so a case of
        // size 3 asks for +2. A case of size 1 needs no request.
        if (c.size > 1) {
            ASSERT_TRUE(changeMoveSize(move, static_cast<int32_t>(c.size - 1)).isAccepted());
        }
        EXPECT_EQ(moveToUnit(move, c.target).isAccepted(), c.accepted);
        ASSERT_TRUE(abortMove(move).isAccepted());
    }
    // Infantry that has taken a step boards no more.
    const UnitMoveId stepped = begin(stackAt(22, UnitType::INFANTRY));
    ASSERT_TRUE(moveToTerritory(stepped, 120).isAccepted());
    // The first case above boarded this transport from this stack, so the step to 120 is all that
    // differs here.
    EXPECT_FALSE(moveToUnit(stepped, transport).isAccepted());
}

TEST_F(CombatTargets, ATransportMovePicksUpOneUnitPerLadingWhileItHasRoom)
{
    CombatUnit* pair = place(11, UnitType::TRANSPORT, 2);
    enter();
    struct Case {
        const char* what;
        CombatUnit* transports;
        uint32_t size;
        std::vector<bool> ladings;
        uint32_t minSize;
        uint32_t aboard;
    };
    // A transport holds two infantry. Two transports accept all three ladings and need both ships
    // for them, so minSize is 2. A single transport accepts two, refuses the third and stays at
    // minSize 1 with two aboard.
    const Case cases[] = {
        {"two transports take three infantry and need both", pair, 2, {true, true, true}, 2, 3},
        {"one transport takes two infantry", stackAt(11, UnitType::TRANSPORT), 1, {true, true, false}, 1, 2},
    };
    // Territory 67 holds exactly three infantry, enough for the three ladings of the larger case.
    // The move is aborted after each case, which makes them available again under the same id.
    const UnitId infantry = stackAt(67, UnitType::INFANTRY)->unitId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitMoveId move = begin(c.transports);
        if (c.size > 1) {
            ASSERT_TRUE(changeMoveSize(move, static_cast<int32_t>(c.size - 1)).isAccepted());
        }
        std::vector<std::string> views;
        for (bool accepted : c.ladings) {
            // Emptied before each lading and kept only after an accepted one, so views ends up
            // holding what the last accepted lading sent. In the second case that is the second
            // lading, not the refused third.
            bodies();
            EXPECT_EQ(ladeUnitFrom(move, infantry, 1).isAccepted(), accepted);
            if (accepted)
                views = bodies();
        }
        std::optional<ShownMove> shown = shownMove(views, move);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->minSize, c.minSize);
        // The boarded units are shown aboard, as one stack.
        const std::string update = "<Id>125</Id><UnitMoveId>" + std::to_string(move.value()) + "</UnitMoveId>";
        // The closing tag of the list is part of the text, so the count must belong to the last
        // stack in the cargo. Infantry boarded one by one but left as separate stacks of 1 would
        // not match 3 or 2.
        const std::string cargo = "<UnitType>1</UnitType><NationId>6</NationId><uint32>" + std::to_string(c.aboard)
            + "</uint32></Unit></LadedCargoList>";
        EXPECT_EQ(std::count_if(views.begin(), views.end(),
                                [&](const std::string& view) {
                                    return view.starts_with(update) && view.find(cargo) != std::string::npos;
                                }),
                  1);
        // The transports needed for the load cannot be left behind.
        EXPECT_EQ(changeMoveSize(move, -1).isAccepted(), c.size > c.minSize);
        ASSERT_TRUE(abortMove(move).isAccepted());
    }
}

TEST_F(CombatTargets, LadeUnitFromTakesOnlyMovableLandUnitsOfTheNationBesideTheTransport)
{
    // Extra units for the refusals: an ally's infantry standing in the same territory, and two
    // armour, of which a single transport can carry only one.
    place(67, UnitType::INFANTRY, 1, NationId::UNITED_STATES);
    const UnitId armour = place(67, UnitType::ARMOR, 2)->unitId();
    enter();
    const UnitMoveId move = begin(stackAt(11, UnitType::TRANSPORT));
    bodies();
    struct Case {
        const char* what;
        UnitId unit;
        uint32_t count;
    };
    // The transport in 11 borders 67 but not 22. Territory 67 has three Soviet infantry, so asking
    // for 4 is one too many, and a count of 0 is refused rather than accepted as doing nothing.
    const Case cases[] = {
        {"a fighter", stackAt(67, UnitType::FIGHTER)->unitId(), 1},
        {"an ally's infantry", stackAt(67, UnitType::INFANTRY, NationId::UNITED_STATES)->unitId(), 1},
        {"more infantry than can move", stackAt(67, UnitType::INFANTRY)->unitId(), 4},
        {"no infantry at all", stackAt(67, UnitType::INFANTRY)->unitId(), 0},
        {"infantry across no border", stackAt(22, UnitType::INFANTRY)->unitId(), 1},
        {"two armour, more than there is room for", armour, 2},
        {"a stack nobody knows", UnitId(4000000000u), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ladeUnitFrom(move, c.unit, c.count).isAccepted());
        // A refused lading must send no view at all. Reading the views also empties them, so a
        // stray one would be reported under the case that caused it.
        EXPECT_EQ(bodies(), std::vector<std::string>{});
    }
    // Nobody boarded: taking the move back removes it alone.
    ASSERT_TRUE(abortMove(move).isAccepted());
    const std::vector<std::string> views = names();
    // Units that board get a move of their own, which is removed along with the transport's. A
    // single removal therefore proves that none of the refused ladings left one behind.
    EXPECT_EQ(std::count(views.begin(), views.end(), "RemoveUnitMove"), 1);
    const UnitMoveId submarine = begin(stackAt(11, UnitType::SUBMARINE));
    // The infantry could move and stands beside zone 11, so only the submarine, which is no
    // transport, explains the refusal.
    EXPECT_FALSE(ladeUnitFrom(submarine, stackAt(67, UnitType::INFANTRY)->unitId(), 1).isAccepted());
}

TEST_F(CombatTargets, UnladeToTerritoryPutsTheNationsCargoAshoreOnLandOfNoAllyAndClosesTheMove)
{
    enter();
    const UnitMoveId move = begin(stackAt(11, UnitType::TRANSPORT));
    ASSERT_TRUE(ladeUnitFrom(move, stackAt(67, UnitType::INFANTRY)->unitId(), 1).isAccepted());
    // Zone 11 does not border 46. The same unlading is accepted further down, once the transport
    // has moved to 81.
    EXPECT_FALSE(unladeToTerritory(move, 46).isAccepted());
    ASSERT_TRUE(moveToTerritory(move, 81).isAccepted());
    bodies();
    struct Case {
        const char* what;
        uint32_t shore;
    };
    // Seen from zone 81: 48 is British and 10 is sea, though both lie next to it, 120 is enemy
    // land but not adjacent, and 4000 is no territory of the board.
    const Case refused[] = {{"an ally's land", 48}, {"a sea zone", 10}, {"land across no border", 120},
                            {"a territory nobody knows", 4000}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(unladeToTerritory(move, c.shore).isAccepted());
        EXPECT_EQ(bodies(), std::vector<std::string>{});
    }
    EXPECT_TRUE(unladeToTerritory(move, 46).isAccepted());
    std::optional<ShownMove> shown = shownMove(bodies(), move);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->closed);
    // Closed, yet current: no other move begins and it takes no step until it is ended.
    EXPECT_FALSE(beginMove(stackAt(77, UnitType::ARMOR)->unitId()).isAccepted());
    // Zone 10 borders 81, so the step would be open to a move that was not closed.
    EXPECT_FALSE(moveToTerritory(move, 10).isAccepted());
    EXPECT_TRUE(endMove(move).isAccepted());
    EXPECT_TRUE(beginMove(stackAt(77, UnitType::ARMOR)->unitId()).isAccepted());
}

TEST_F(CombatTargets, CargoAboardGoesAshoreOnlyWhenItIsTheNations)
{
    struct Case {
        const char* what;
        const NationId* owner;
        bool accepted;
    };
    const Case cases[] = {
        {"its own infantry aboard", &NationId::SOVIET_UNION, true},
        {"an ally's infantry aboard", &NationId::UNITED_STATES, false},
    };
    std::vector<CombatUnit*> transports;
    for (const Case& c : cases) {
        CombatUnit* transport = place(11, UnitType::TRANSPORT, 1);
        // This cargo is aboard before the phase starts, so it needs no lading. Whose units they
        // are then decides whether they may land.
        transport->addCargo(UnitType::INFANTRY, model.nation(*c.owner), 1);
        transports.push_back(transport);
    }
    enter();
    // Transports were pushed in the order of the cases, so one index picks both the ship and the
    // result expected of it.
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].what);
        const UnitMoveId move = begin(transports[index]);
        ASSERT_TRUE(moveToTerritory(move, 81).isAccepted());
        EXPECT_EQ(unladeToTerritory(move, 46).isAccepted(), cases[index].accepted);
        ASSERT_TRUE(abortMove(move).isAccepted());
    }
}

TEST_F(CombatTargets, TakingBackAnUnladingIntoNeutralLandTakesBackItsCost)
{
    enter();
    const UnitMoveId move = begin(stackAt(11, UnitType::TRANSPORT));
    ASSERT_TRUE(ladeUnitFrom(move, stackAt(67, UnitType::INFANTRY)->unitId(), 1).isAccepted());
    ASSERT_TRUE(moveToTerritory(move, 81).isAccepted());
    // Landing in neutral 59 brings a cost of 3, which the views of the unlading show.
    ASSERT_TRUE(unladeToTerritory(move, 59).isAccepted());
    EXPECT_EQ(neutralityCost(bodies()), 3u);
    ASSERT_TRUE(endMove(move).isAccepted());
    bodies();
    ASSERT_TRUE(abortMove(move).isAccepted());
    // Names are read before bodies(), which empties the collected views. The two removals are the
    // transport's move and that of the infantry it carried.
    std::vector<std::string> views = names();
    EXPECT_EQ(neutralityCost(bodies()), std::nullopt);
    EXPECT_EQ(views, (std::vector<std::string>{"UpdateCombatMovement", "RemoveUnitMove", "RemoveUnitMove", "Refresh"}));
}

TEST_F(CombatTargets, BoardedUnitsAreTakenBackOnlyWithTheirTransportsMove)
{
    enter();
    const UnitId infantry = stackAt(67, UnitType::INFANTRY)->unitId();
    const UnitMoveId move = begin(stackAt(11, UnitType::TRANSPORT));
    ASSERT_TRUE(ladeUnitFrom(move, infantry, 1).isAccepted());
    ASSERT_TRUE(moveToTerritory(move, 81).isAccepted());
    ASSERT_TRUE(unladeToTerritory(move, 46).isAccepted());
    // Ending the move is required before the query, as getMoveableUnits() is refused while a move
    // is current.
    ASSERT_TRUE(endMove(move).isAccepted());
    // The units that boarded: all that could move but two.
    GetMoveableUnitsResponse before = getMoveableUnits();
    EXPECT_NE(answer(before).find("<UnitId>" + std::to_string(infantry.value()) + "</UnitId><UnitType>1</UnitType>"
                                  "<uint32>2</uint32>"),
              std::string::npos);
    // Only the transport's move is named here, yet the infantry returns with it: the stack in 67
    // goes from 2 movable units back to 3.
    ASSERT_TRUE(abortMove(move).isAccepted());
    GetMoveableUnitsResponse after = getMoveableUnits();
    EXPECT_NE(answer(after).find("<UnitId>" + std::to_string(infantry.value()) + "</UnitId><UnitType>1</UnitType>"
                                 "<uint32>3</uint32>"),
              std::string::npos);
}

TEST_F(CombatTargets, BattleshipsBombardALandingOnHeldLandFromOutsideABattle)
{
    CombatUnit* battleship = place(11, UnitType::BATTLESHIP, 1);
    // German ships lie in zone 10, so this battleship starts in a zone that is in battle.
    CombatUnit* besieged = place(10, UnitType::BATTLESHIP, 1);
    enter();
    // No landing yet.
    UnitMoveId bombardment = begin(battleship);
    ASSERT_TRUE(moveToTerritory(bombardment, 81).isAccepted());
    // The battleship is beside 46, but without a landing there is no battle to support, and a ship
    // may not step onto land.
    EXPECT_FALSE(moveToTerritory(bombardment, 46).isAccepted());
    ASSERT_TRUE(abortMove(bombardment).isAccepted());

    const UnitMoveId landing = begin(stackAt(11, UnitType::TRANSPORT));
    ASSERT_TRUE(ladeUnitFrom(landing, stackAt(67, UnitType::INFANTRY)->unitId(), 1).isAccepted());
    ASSERT_TRUE(moveToTerritory(landing, 81).isAccepted());
    ASSERT_TRUE(unladeToTerritory(landing, 46).isAccepted());
    // The landing has to be ended, not merely unladed, before a battleship's move can begin.
    ASSERT_TRUE(endMove(landing).isAccepted());

    struct Case {
        const char* what;
        CombatUnit* ships;
        std::vector<uint32_t> path;
        bool accepted;
    };
    const Case cases[] = {
        {"from a zone at peace onto the landing", battleship, {81, 46}, true},
        {"from a zone in battle", besieged, {46}, false},
        {"onto land without a battle", battleship, {81, 59}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bombardment = begin(c.ships);
        // Takes every step but the last, which is the bombardment and is judged separately. A path
        // of one entry, such as {46}, takes no step here.
        for (size_t step = 0; step + 1 < c.path.size(); ++step)
            ASSERT_TRUE(moveToTerritory(bombardment, c.path[step]).isAccepted());
        EXPECT_EQ(moveToTerritory(bombardment, c.path.back()).isAccepted(), c.accepted);
        ASSERT_TRUE(abortMove(bombardment).isAccepted());
    }
    bombardment = moveAlong(battleship, {81, 46});
    // The bombardment rests on this landing, so the landing cannot be taken back while it stands.
    // They have to be undone in reverse order, bombardment first.
    EXPECT_FALSE(abortMove(landing).isAccepted());
    ASSERT_TRUE(abortMove(bombardment).isAccepted());
    EXPECT_TRUE(abortMove(landing).isAccepted());
}

TEST_F(CombatTargets, UnitsSteppingAshoreFromABoardedTransportAlsoMakeALandingToBombard)
{
    const UnitId transport = place(14, UnitType::TRANSPORT, 1)->unitId();
    CombatUnit* battleship = place(39, UnitType::BATTLESHIP, 1);
    enter();
    const UnitMoveId alone = begin(battleship);
    ASSERT_TRUE(moveToTerritory(alone, 14).isAccepted());
    // Shows that the landing below makes the difference: the same battleship on the same path is
    // refused while nobody has gone ashore in 120.
    EXPECT_FALSE(moveToTerritory(alone, 120).isAccepted());
    ASSERT_TRUE(abortMove(alone).isAccepted());
    const UnitMoveId landing = begin(stackAt(22, UnitType::INFANTRY));
    ASSERT_TRUE(moveToUnit(landing, transport).isAccepted());
    ASSERT_TRUE(moveToTerritory(landing, 120).isAccepted());
    ASSERT_TRUE(endMove(landing).isAccepted());
    moveAlong(battleship, {14, 120});
}

TEST_F(CombatTargets, GetMoveableStateTellsWhatAStackAndItsCargoMayStillMove)
{
    CombatUnit* loaded = place(11, UnitType::TRANSPORT, 1);
    CombatUnitCargo* aboard = loaded->addCargo(UnitType::INFANTRY, current(), 2);
    // The American infantry shares the transport but must not appear in the answer, which lists
    // only the two Soviet infantry as cargo that may move.
    loaded->addCargo(UnitType::INFANTRY, model.nation(NationId::UNITED_STATES), 1);
    enter();
    struct Case {
        const char* what;
        CombatUnit* stack;
        std::string answer;
    };
    const std::string cargo = "<CargoUnitList><CargoUnit><UnitId>" + std::to_string(aboard->unitId().value())
        + "</UnitId><UnitType>1</UnitType><NationId>6</NationId><uint32>2</uint32></CargoUnit></CargoUnitList>";
    // The first flag tells whether the stack may still move. The second is true for both
    // transports, even the enemy's that may not move, and false for the infantry and the gun. The
    // gun in 77 could move only with rockets, which this test does not grant.
    const Case cases[] = {
        {"its infantry", stackAt(22, UnitType::INFANTRY), has(true) + has(false)},
        {"its loaded transport", loaded, has(true) + has(true) + cargo},
        {"its gun without rockets", stackAt(77, UnitType::AA_GUN), has(false) + has(false)},
        {"an enemy's transport", stackAt(10, UnitType::TRANSPORT, NationId::GERMANY), has(false) + has(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetMoveableStateResponse response = getMoveableState(c.stack->unitId());
        EXPECT_EQ(answer(response), has(true) + c.answer);
    }
    // Moves all three infantry out of 67, after which the stack is still known but has nothing
    // left to move.
    moveAlong(stackAt(67, UnitType::INFANTRY), {120}, 3);
    EXPECT_EQ(answer(getMoveableState(stackAt(67, UnitType::INFANTRY)->unitId())), has(true) + has(false) + has(false));
    begin(stackAt(22, UnitType::INFANTRY));
    bodies();
    // The query is refused while another move is current, whichever stack it asks about, and sends
    // no view.
    EXPECT_FALSE(getMoveableState(stackAt(77, UnitType::ARMOR)->unitId()).isAccepted());
    EXPECT_EQ(bodies(), std::vector<std::string>{});
}

TEST_F(CombatTargets, GetMoveableUnitsListsTheStacksOfTheNationsSideThatMayMove)
{
    const UnitId aboard = place(11, UnitType::TRANSPORT, 1)->addCargo(UnitType::INFANTRY, current(), 2)->unitId();
    enter();
    const CombatUnit* infantry = stackAt(22, UnitType::INFANTRY);
    // Stops just after the opening tag of the count, so the same prefix serves for 5 before the
    // move and 3 after it.
    const std::string item = "<Unit><UnitId>" + std::to_string(infantry->unitId().value())
        + "</UnitId><UnitType>1</UnitType><uint32>";
    std::string listed = answer(getMoveableUnits());
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    EXPECT_TRUE(listed.starts_with(has(true) + "<UnitList><Unit>"));
    EXPECT_TRUE(listed.ends_with("<CargoUnitList><CargoUnit><UnitId>" + std::to_string(aboard.value())
                                 + "</UnitId><UnitType>1</UnitType><uint32>2</uint32><uint32>1</uint32>"
                                   "<TerritoryId>11</TerritoryId></CargoUnit></CargoUnitList>"));
    EXPECT_NE(listed.find(item + "5</uint32><uint32>1</uint32><TerritoryId>22</TerritoryId></Unit>"), std::string::npos);
    // Looks for the German stack's id anywhere in the answer, since enemy units must not be listed
    // at all.
    EXPECT_EQ(listed.find("<UnitId>" + std::to_string(stackAt(120, UnitType::INFANTRY, NationId::GERMANY)->unitId().value())
                          + "</UnitId>"),
              std::string::npos);
    // Two of the five infantry leave, so the stack stays in the list with 3. The move is already
    // ended here, otherwise the next query would be refused.
    moveAlong(infantry, {120}, 2);
    listed = answer(getMoveableUnits());
    EXPECT_NE(listed.find(item + "3</uint32><uint32>1</uint32><TerritoryId>22</TerritoryId></Unit>"), std::string::npos);
    begin(stackAt(77, UnitType::ARMOR));
    bodies();
    EXPECT_FALSE(getMoveableUnits().isAccepted());
    EXPECT_EQ(bodies(), std::vector<std::string>{});
}

TEST_F(CombatTargets, GetPurchasedUnitsListsTheUnitsToPlaceEvenWhileAMoveIsCurrent)
{
    model.addReservedUnit(new ReservedUnit(UnitType::ARMOR, 2, current()));
    model.addReservedUnit(new ReservedUnit(UnitType::FIGHTER, 1, current()));
    enter();
    // Leaves a move current on purpose: this query must still answer, unlike the two about movable
    // units.
    begin(stackAt(22, UnitType::INFANTRY));
    bodies();
    GetPurchasedUnitsResponse response = getPurchasedUnits();
    // The whole answer is compared, so the units must come in the order they were added: two
    // armour, then one fighter.
    EXPECT_EQ(answer(response), has(true) + "<NationId>6</NationId><PurchasedList><Unit><UnitType>2</UnitType>"
                                            "<uint32>2</uint32></Unit><Unit><UnitType>6</UnitType><uint32>1</uint32>"
                                            "</Unit></PurchasedList>");
    EXPECT_EQ(bodies(), std::vector<std::string>{});
}

TEST_F(CombatTargets, ABomberEndsItsRaidOnlyWithItsOwnLandInReachAfterIt)
{
    struct Case {
        const char* what;
        uint32_t zones;
        bool accepted;
    };
    // German land 1 and British land 2 lie at the ends of a lane of sea zones from 100 on.
    const Case cases[] = {
        {"back home in two of its four moves left", 1, true},
        {"home four borders away with two moves left", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a new game on a lane of its own length, so the pieces are placed again
        // afterwards.
        model.newGame(SeaLaneBoard(c.zones));
        CombatUnit* bomber = place(1, UnitType::BOMBER, 1, NationId::GERMANY);
        const UnitId complex = place(2, UnitType::COMPLEX, 1, NationId::UNITED_KINGDOM)->unitId();
        // A referee of its own runs the new board and is started straight in combat movement. The
        // requests therefore go to it directly instead of through helpers such as begin() and
        // endMove().
        SequencedReferee lane(dice, model, bridge);
        lane.start(ActionId::COMBAT_MOVEMENT);
        BeginMoveResponse begun;
        lane.beginMove(*player, BeginMoveRequest(bomber->unitId()), begun);
        ASSERT_TRUE(begun.isAccepted());
        const UnitMoveId raid = begunMove(begun);
        // Flies over the whole lane: only zone 100 in the first case, zones 100 to 102 in the
        // second.
        for (uint32_t zone = 100; zone < 100 + c.zones; ++zone) {
            MoveToTerritoryResponse stepped;
            lane.moveToTerritory(*player, MoveToTerritoryRequest(raid, TerritoryId(zone)), stepped);
            ASSERT_TRUE(stepped.isAccepted());
        }
        MoveToUnitResponse aimed;
        lane.moveToUnit(*player, MoveToUnitRequest(raid, complex), aimed);
        // Aiming succeeds in both cases, because it asks only for a step left to reach the
        // complex. Whether the bomber can get home is decided when the move is ended.
        ASSERT_TRUE(aimed.isAccepted());
        EndMoveResponse ended;
        lane.endMove(*player, EndMoveRequest(raid), ended);
        EXPECT_EQ(ended.isAccepted(), c.accepted);
    }
}
