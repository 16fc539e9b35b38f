/*
 * Checks the rules of the combat movement phase by sending requests through the fixture and
 * comparing acceptance, unit state and the views that result. Most rules are held in tables of
 * cases run in one game, so a case has to tidy up: an open move blocks the next BeginMove and is
 * aborted, and leftover views are emptied before the request under test. Units and technologies
 * that should count on entry are set up before the phase starts. A refused request is expected to
 * send no views.
 */
#include "foundation/ids/ActionId.h"
#include "foundation/ids/TechnologyId.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "tests/server/sequence/CombatMovementFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

// The Soviet Union moves first on the standard setup. Its stacks and the territories used here:
// infantry 5 in 22, which borders neutral 119, German 120 (held) and British 88; infantry 3 in
// 130, beside neutral 76; infantry 3, armour 1, a gun and a fighter in 67, which borders zones
// 10 (German ships) and 11 (a Soviet submarine and transport) and German 36, 46 and 120; infantry 4,
// armour 2, a gun and a fighter in 77, beside 22, 63, 67 and zone 21.

using CombatMovement = CombatMovementTest;

TEST_F(CombatMovement, TheEntryGivesTheNationsStacksTheirMovesAndOpensTheTool)
{
    // Both cargoes go aboard before the phase starts, because the entry is what hands out the
    // moves checked below.
    CombatUnit* loaded = place(11, UnitType::TRANSPORT, 1);
    loaded->addCargo(UnitType::INFANTRY, current(), 2);
    CombatUnit* americanCarrier = stackAt(40, UnitType::CARRIER, NationId::UNITED_STATES);
    CombatUnitCargo* sovietFighter = americanCarrier->addCargo(UnitType::FIGHTER, current(), 1);
    // The phase is started directly and not through enter(), which would throw away the views
    // compared at the end.
    referee.start(ActionId::COMBAT_MOVEMENT);
    std::vector<std::string> views = names();

    struct Stack {
        const char* what;
        uint32_t territory;
        const UnitType* type;
        const NationId* nation;
        uint32_t movesLeft;
    };
    const Stack stacks[] = {
        {"infantry", 22, &UnitType::INFANTRY, &NationId::SOVIET_UNION, 1},
        {"armour", 77, &UnitType::ARMOR, &NationId::SOVIET_UNION, 2},
        {"a fighter", 77, &UnitType::FIGHTER, &NationId::SOVIET_UNION, 4},
        {"a submarine", 11, &UnitType::SUBMARINE, &NationId::SOVIET_UNION, 2},
        {"a gun without rockets keeps its moves", 77, &UnitType::AA_GUN, &NationId::SOVIET_UNION, 0},
        {"an industrial complex", 77, &UnitType::COMPLEX, &NationId::SOVIET_UNION, 0},
        {"an ally's infantry", 114, &UnitType::INFANTRY, &NationId::UNITED_KINGDOM, 0},
        {"an enemy's infantry", 120, &UnitType::INFANTRY, &NationId::GERMANY, 0},
    };
    // The rows with 0 show who gets no moves: guns without rockets, complexes, and the stacks of
    // allies and enemies.
    for (const Stack& stack : stacks) {
        SCOPED_TRACE(stack.what);
        EXPECT_EQ(stackAt(stack.territory, *stack.type, *stack.nation)->movesLeft(), stack.movesLeft);
    }
    // Cargo has moves of its own, apart from its carrier's: the infantry aboard get 1, and the
    // Soviet fighter gets 4 although an American carrier holds it.
    CargoRange aboard = loaded->cargo();
    EXPECT_EQ(aboard.next()->movesLeft(), 1u);
    EXPECT_EQ(sovietFighter->movesLeft(), 4u);

    // 13 Soviet stacks that move, the new transport, and the American carrier for its cargo.
    std::vector<std::string> expected(15, "UpdateUnit");
    // The stack updates come first and these three views close the entry, 18 in all; the
    // comparison is exact, so order counts too.
    expected.insert(expected.end(), {"StartCombatMovement", "UpdateTurn", "Refresh"});
    EXPECT_EQ(views, expected);
}

TEST_F(CombatMovement, WithRocketsTheGunsMoveOneStep)
{
    // The technology has to be there before the start, since the entry sets the moves: a gun gets
    // 1 here and 0 without rockets.
    current()->addTechnology(TechnologyId::ROCKETS);
    referee.start(ActionId::COMBAT_MOVEMENT);
    EXPECT_EQ(stackAt(77, UnitType::AA_GUN)->movesLeft(), 1u);
    std::vector<std::string> views = bodies();
    // Guards the index below, an unsigned subtraction that would wrap with fewer than three views.
    // The entry ends with StartCombatMovement, UpdateTurn and Refresh, so the third view from the
    // end is the start of the phase.
    ASSERT_GE(views.size(), 3u);
    EXPECT_EQ(views[views.size() - 3], "<Id>126</Id><uint32>24</uint32><uint32>0</uint32>");
}

TEST_F(CombatMovement, BeginMoveTakesStacksOfTheNationThatCanAttack)
{
    CombatUnit* carrier = stackAt(40, UnitType::CARRIER, NationId::UNITED_STATES);
    // Loaded before enter(), so that the entry gives the fighter moves. The carrier's nation does
    // not matter to BeginMove, only the fighter's own, as the Japanese fighter's row shows from
    // the other side.
    CombatUnitCargo* sovietFighter = carrier->addCargo(UnitType::FIGHTER, current(), 1);
    CombatUnitCargo* japaneseFighter = stackAt(74, UnitType::CARRIER, NationId::JAPAN)->cargo().next();
    enter();
    struct Case {
        const char* what;
        UnitId unit;
        bool accepted;
    };
    const Case cases[] = {
        {"infantry", stackAt(22, UnitType::INFANTRY)->unitId(), true},
        {"armour", stackAt(77, UnitType::ARMOR)->unitId(), true},
        {"a transport", stackAt(11, UnitType::TRANSPORT)->unitId(), true},
        {"its fighter aboard an ally's carrier", sovietFighter->unitId(), true},
        {"an enemy's fighter aboard its carrier", japaneseFighter->unitId(), false},
        {"an industrial complex", stackAt(77, UnitType::COMPLEX)->unitId(), false},
        {"a gun without rockets", stackAt(77, UnitType::AA_GUN)->unitId(), false},
        {"an ally's infantry", stackAt(114, UnitType::INFANTRY, NationId::UNITED_KINGDOM)->unitId(), false},
        {"an enemy's infantry", stackAt(120, UnitType::INFANTRY, NationId::GERMANY)->unitId(), false},
        {"a stack nobody knows", UnitId(4000000000u), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The response is kept whole because both outcomes are checked: a refusal must name no
        // move, which begunMove() reads as id 0, and must send no views.
        BeginMoveResponse response = beginMove(c.unit);
        EXPECT_EQ(response.isAccepted(), c.accepted);
        std::vector<std::string> views = names();
        const UnitMoveId move = begunMove(response);
        if (!c.accepted) {
            EXPECT_EQ(move, UnitMoveId(0));
            EXPECT_EQ(views, std::vector<std::string>{});
            continue;
        }
        EXPECT_NE(move, UnitMoveId(0));
        EXPECT_EQ(views, (std::vector<std::string>{"UpdateCombatMovement", "AddCombatMove", "Refresh"}));
        // Only one move can be open at a time, so without this abort the next accepted case would
        // be refused. The bodies() call after it drops the abort's views, which the next case
        // would otherwise read as its own.
        EXPECT_TRUE(abortMove(move).isAccepted());
        bodies();
    }
}

TEST_F(CombatMovement, ASecondBeginMoveIsRefusedUntilTheCurrentMoveIsEnded)
{
    enter();
    const UnitMoveId move = begin(stackAt(22, UnitType::INFANTRY));
    bodies();
    // The refusal concerns the open move and not the stack: the same infantry and the untouched
    // armour are both turned down, and neither attempt sends a view.
    EXPECT_FALSE(beginMove(stackAt(22, UnitType::INFANTRY)->unitId()).isAccepted());
    EXPECT_FALSE(beginMove(stackAt(77, UnitType::ARMOR)->unitId()).isAccepted());
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    // The step is needed before the end, because a move that has not left its start is not
    // accepted by EndMove.
    ASSERT_TRUE(moveToTerritory(move, 120).isAccepted());
    ASSERT_TRUE(endMove(move).isAccepted());
    EXPECT_TRUE(beginMove(stackAt(77, UnitType::ARMOR)->unitId()).isAccepted());
}

TEST_F(CombatMovement, ChangeMoveSizeKeepsTheSizeBetweenItsBounds)
{
    enter();
    const UnitMoveId move = begin(stackAt(22, UnitType::INFANTRY));
    bodies();
    struct Case {
        const char* what;
        int32_t change;
        bool accepted;
        uint32_t size;
    };
    // The cases run in order on one move of a stack of 5, each from the size the last accepted one
    // left. From 1, +1 gives 2; +4 would give 6 and is refused; +3 gives 5; -6 and -5 would give
    // -1 and 0 and are refused; -4 gives 1. The last two rows use the limits of int32_t, where 1
    // plus the largest value no longer fits the type.
    const Case cases[] = {
        {"one more", 1, true, 2},
        {"no change", 0, false, 2},
        {"above the largest size", 4, false, 2},
        {"up to the largest size", 3, true, 5},
        {"below zero", -6, false, 5},
        {"to zero, below the smallest size", -5, false, 5},
        {"down to the smallest size", -4, true, 1},
        {"the largest change", std::numeric_limits<int32_t>::max(), false, 1},
        {"the smallest change", std::numeric_limits<int32_t>::min(), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changeMoveSize(move, c.change).isAccepted(), c.accepted);
        std::vector<std::string> views = bodies();
        if (c.accepted) {
            // An accepted change has to show the new size, while the largest size stays at the 5
            // infantry of the stack. A refused one shows nothing, so its unchanged size is borne
            // out by the next accepted case.
            std::optional<ShownMove> shown = shownMove(views, move);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->size, c.size);
            EXPECT_EQ(shown->maxSize, 5u);
        } else {
            EXPECT_EQ(views, std::vector<std::string>{});
        }
    }
    // Refused for an id that no move has, and below for a move that was known until it was
    // aborted.
    EXPECT_FALSE(changeMoveSize(UnitMoveId(4000000000u), 1).isAccepted());
    ASSERT_TRUE(abortMove(move).isAccepted());
    EXPECT_FALSE(changeMoveSize(move, 1).isAccepted());
}

TEST_F(CombatMovement, MoveToTerritoryStepsAcrossBordersWithinTheMovesAndStopsLandAndSeaUnitsAtBattles)
{
    // This submarine starts next to the battle in 10. One from 11 that takes the path 81, 10 has
    // spent both its moves on arrival, so a refused third step would not show that the battle
    // stopped it.
    place(81, UnitType::SUBMARINE, 1);
    enter();
    struct Case {
        const char* what;
        uint32_t start;
        const UnitType* type;
        std::vector<uint32_t> path;
        bool lastAccepted;
    };
    // Only the last step of a path is under test; those before it have to be accepted. Armour from
    // 67 has 2 moves and is refused 36 after 120 because of the battle there, while a fighter
    // passes. The fighter's long path takes 120, 36, 49 and 10 with its four moves and is refused
    // 81 as the fifth step.
    const Case cases[] = {
        {"infantry into a held enemy territory", 22, &UnitType::INFANTRY, {120}, true},
        {"infantry into neutral land", 22, &UnitType::INFANTRY, {119}, true},
        {"infantry across no border", 22, &UnitType::INFANTRY, {36}, false},
        {"infantry into a sea zone", 22, &UnitType::INFANTRY, {14}, false},
        {"infantry beyond its one move", 130, &UnitType::INFANTRY, {82, 77}, false},
        {"armour through two territories", 77, &UnitType::ARMOR, {22, 120}, true},
        {"armour past a battle", 67, &UnitType::ARMOR, {120, 36}, false},
        {"a fighter past a battle", 67, &UnitType::FIGHTER, {120, 36}, true},
        {"a fighter beyond its four moves", 67, &UnitType::FIGHTER, {120, 36, 49, 10, 81}, false},
        {"a submarine into a battle", 11, &UnitType::SUBMARINE, {81, 10}, true},
        {"a submarine past a battle", 81, &UnitType::SUBMARINE, {10, 81}, false},
        {"a transport past its allies' ships", 11, &UnitType::TRANSPORT, {81, 9}, true},
        {"a transport beyond its two moves", 11, &UnitType::TRANSPORT, {81, 66, 9}, false},
        {"a submarine onto land", 11, &UnitType::SUBMARINE, {67}, false},
        {"a territory nobody knows", 22, &UnitType::INFANTRY, {4000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitMoveId move = begin(stackAt(c.start, *c.type));
        // Written as step + 1 so that no unsigned size is decremented. The path itself must not be
        // empty, because back() is called on it below.
        for (size_t step = 0; step + 1 < c.path.size(); ++step)
            ASSERT_TRUE(moveToTerritory(move, c.path[step]).isAccepted()) << c.path[step];
        // Drops the views of the begin and the earlier steps, so that names() below holds those of
        // the last step alone.
        bodies();
        EXPECT_EQ(moveToTerritory(move, c.path.back()).isAccepted(), c.lastAccepted);
        std::vector<std::string> views = names();
        if (c.lastAccepted)
            EXPECT_EQ(views, (std::vector<std::string>{"UpdateCombatMovement", "UpdateCombatMove", "Refresh"}));
        else
            EXPECT_EQ(views, std::vector<std::string>{});
        // A refused step leaves the move open, so the abort is accepted in either case and clears
        // the way for the next BeginMove.
        ASSERT_TRUE(abortMove(move).isAccepted());
    }
}

TEST_F(CombatMovement, ShipsPassTheStraitBetweenZones20And52OnlyWhileAnAllyHolds86)
{
    CombatUnit* submarine = place(20, UnitType::SUBMARINE, 1);
    enter();
    UnitMoveId move = begin(submarine);
    EXPECT_TRUE(moveToTerritory(move, 52).isAccepted());
    ASSERT_TRUE(abortMove(move).isAccepted());
    // The owner is changed in the model in the middle of the phase, without entering it again, so
    // the same step by the same submarine is judged by who holds 86 at that moment.
    model.territory(TerritoryId(86))->setOwner(model.nation(NationId::GERMANY));
    move = begin(submarine);
    EXPECT_FALSE(moveToTerritory(move, 52).isAccepted());
}

TEST_F(CombatMovement, AMoveTakesStepsOnlyWhileItIsTheOpenCurrentMove)
{
    enter();
    // moveAlong() ends the move, so the first refusal comes while no move is open. The second
    // comes while another move is, which shows that a closed move is not reopened by a later
    // BeginMove.
    const UnitMoveId first = moveAlong(stackAt(22, UnitType::INFANTRY), {120});
    EXPECT_FALSE(moveToTerritory(first, 119).isAccepted());
    const UnitMoveId second = begin(stackAt(77, UnitType::ARMOR));
    EXPECT_FALSE(moveToTerritory(first, 119).isAccepted());
    EXPECT_TRUE(moveToTerritory(second, 22).isAccepted());
}

TEST_F(CombatMovement, EndMoveTakesMovesThatEndWhereTheirUnitsMayStop)
{
    // Both units are placed before the entry so that they get their moves.
    place(130, UnitType::ARMOR, 1);
    place(77, UnitType::BOMBER, 1);
    enter();
    struct Case {
        const char* what;
        uint32_t start;
        const UnitType* type;
        std::vector<uint32_t> path;
        bool accepted;
    };
    // What counts is not only where a move ends. Armour ending in 82 is accepted by way of neutral
    // 76 and refused by way of 63, which is friendly like 82. The submarine is refused in 81 and
    // accepted one step further, at the battle in 10.
    const Case cases[] = {
        {"infantry in an enemy territory", 22, &UnitType::INFANTRY, {120}, true},
        {"infantry in neutral land", 22, &UnitType::INFANTRY, {119}, true},
        {"infantry in an ally's territory", 22, &UnitType::INFANTRY, {88}, false},
        {"infantry that has not moved", 22, &UnitType::INFANTRY, {}, false},
        {"armour in a friendly territory after neutral land", 130, &UnitType::ARMOR, {76, 82}, true},
        {"armour in a friendly territory all the way", 77, &UnitType::ARMOR, {63, 82}, false},
        {"a submarine among its allies' ships", 11, &UnitType::SUBMARINE, {81}, false},
        {"a submarine at a battle", 11, &UnitType::SUBMARINE, {81, 10}, true},
        {"a fighter at a battle", 67, &UnitType::FIGHTER, {120}, true},
        {"a fighter over its own land", 77, &UnitType::FIGHTER, {22}, false},
        {"a bomber at a battle with land in reach", 77, &UnitType::BOMBER, {22, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitMoveId move = begin(stackAt(c.start, *c.type));
        for (uint32_t step : c.path)
            ASSERT_TRUE(moveToTerritory(move, step).isAccepted()) << step;
        bodies();
        EXPECT_EQ(endMove(move).isAccepted(), c.accepted);
        std::vector<std::string> views = bodies();
        if (!c.accepted) {
            EXPECT_EQ(views, std::vector<std::string>{});
            // EndMove leaves a refused move open, so it has to be aborted before the next case
            // begins one. Accepted moves are closed and stay in the game while the later cases
            // run.
            ASSERT_TRUE(abortMove(move).isAccepted());
            continue;
        }
        std::optional<ShownMove> shown = shownMove(views, move);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->closed);
        // Ending is not repeatable: the same id is refused once its move is closed.
        EXPECT_FALSE(endMove(move).isAccepted());
    }
}

TEST_F(CombatMovement, TheNeutralityCostCountsEachNeutralTerritoryEnteredOnceAndFollowsTheMovesTakenBack)
{
    enter();
    struct Step {
        const char* what;
        uint32_t cost;
    };
    // Both moves into 119 are made from this one stack, so the cost can be seen to follow
    // territories and not moves.
    CombatUnit* northern = stackAt(22, UnitType::INFANTRY);
    const UnitMoveId first = begin(northern);
    ASSERT_TRUE(moveToTerritory(first, 119).isAccepted());
    // Each neutral territory costs 3 here. Ending the move does not charge it again, and neither
    // does a second move into 119; entering 76 as well makes 6.
    EXPECT_EQ(neutralityCost(bodies()), 3u);
    ASSERT_TRUE(endMove(first).isAccepted());
    EXPECT_EQ(neutralityCost(bodies()), 3u);
    const UnitMoveId second = moveAlong(northern, {119});
    EXPECT_EQ(neutralityCost(bodies()), 3u);
    moveAlong(stackAt(130, UnitType::INFANTRY), {76});
    EXPECT_EQ(neutralityCost(bodies()), 6u);
    // The cost stays at 6 because the second move still enters 119. Once that is aborted too, only
    // 76 is left and the cost falls to 3.
    ASSERT_TRUE(abortMove(first).isAccepted());
    EXPECT_EQ(neutralityCost(bodies()), 6u);
    ASSERT_TRUE(abortMove(second).isAccepted());
    EXPECT_EQ(neutralityCost(bodies()), 3u);
}

TEST_F(CombatMovement, AbortMoveTakesOutTheCurrentMoveOrAClosedMoveNothingReliesOn)
{
    enter();
    const UnitMoveId closed = moveAlong(stackAt(22, UnitType::INFANTRY), {120});
    const UnitMoveId open = begin(stackAt(77, UnitType::ARMOR));
    bodies();
    // While another move is open, a closed one cannot be aborted, although nothing else stands in
    // the way: the same request is accepted further down, once the open move is gone.
    EXPECT_FALSE(abortMove(closed).isAccepted());
    EXPECT_FALSE(abortMove(UnitMoveId(4000000000u)).isAccepted());
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    EXPECT_TRUE(abortMove(open).isAccepted());
    // The views are compared with their order and content. The cost is sent even when it is 0, and
    // the second view names the move taken out.
    EXPECT_EQ(bodies(), (std::vector<std::string>{"<Id>127</Id><uint32>0</uint32>",
                                                  "<Id>39</Id><UnitMoveId>" + std::to_string(open.value())
                                                      + "</UnitMoveId>",
                                                  "<Id>1</Id>"}));
    EXPECT_TRUE(abortMove(closed).isAccepted());
    EXPECT_FALSE(abortMove(closed).isAccepted());
}

TEST_F(CombatMovement, ACargoMoveIsAbortedOnlyWhileItsCarrierStays)
{
    CombatUnit* carrier = place(11, UnitType::CARRIER, 1);
    // The id is taken at loading, before the phase starts, and still names the fighter when its
    // move is begun.
    const UnitId fighter = carrier->addCargo(UnitType::FIGHTER, current(), 1)->unitId();
    enter();
    const UnitMoveId flight = begin(fighter);
    ASSERT_TRUE(moveToTerritory(flight, 67).isAccepted());
    ASSERT_TRUE(moveToTerritory(flight, 120).isAccepted());
    ASSERT_TRUE(endMove(flight).isAccepted());
    // The carrier sails after its fighter has left, from 11 by way of 81 to 10. From then on the
    // flight relies on the carrier's voyage.
    const UnitMoveId voyage = moveAlong(carrier, {81, 10});
    bodies();
    EXPECT_FALSE(abortMove(flight).isAccepted());
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    // Moves that build on each other come out in reverse order: first the voyage, which puts the
    // carrier back, and then the flight.
    EXPECT_TRUE(abortMove(voyage).isAccepted());
    EXPECT_TRUE(abortMove(flight).isAccepted());
}

TEST_F(CombatMovement, TheGameCanBeSavedDuringThePhase)
{
    enter();
    // The move is left open on purpose, so that the save happens in the middle of one.
    begin(stackAt(22, UnitType::INFANTRY));
    bodies();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "zel-combat-moves-save.zel";
    // A file left by an earlier run would make the first save fail, since saving with false as the
    // second argument refuses an existing file, as the second save shows.
    std::filesystem::remove(file);
    SaveGameResponse saved = saveGame(file.string(), false);
    EXPECT_TRUE(saved.isAccepted());
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    SaveGameResponse refused = saveGame(file.string(), false);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(refused.reason(), ReasonId::FILE_EXISTS);
    std::filesystem::remove(file);
}
