#include "server/model/CombatUnit.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "tests/server/sequence/NonCombatCoast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class NonCombatMovement : public testing::Test, public NonCombatCoast {};

// The accepted flag of the response, then its moveable flag.
bool isMoveable(const std::string& state)
{
    return state.find("</ReasonId><boolean>1</boolean><boolean>1</boolean>") != std::string::npos;
}

size_t countOf(const Names& names, const std::string& name)
{
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

TEST_F(NonCombatMovement, EntryGivesTheNationItsMovesAndShowsWhatMustLand)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 1);
    CombatUnit* ready = place(UnitType::INFANTRY, 3);
    ready->setMovesLeft(1);
    conquer(6);
    CombatUnit* conqueror = place(UnitType::ARMOR, 6);
    CombatUnit* fighter = place(UnitType::FIGHTER, 100);
    fighter->setMovesLeft(1);
    fighter->setCommitted(true);
    CombatUnit* enemy = place(UnitType::INFANTRY, 2, 1, NationId::UNITED_KINGDOM);
    CombatUnit* ally = place(UnitType::FIGHTER, 4, 1, NationId::JAPAN);
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    CombatUnitCargo* aboard = transport->addCargo(UnitType::ARMOR, nation(NationId::GERMANY), 1);

    start();
    const std::vector<std::string> views = bodies();
    ASSERT_EQ(views.size(), 6u);
    EXPECT_NE(views[0].find("<UnitId>" + idText(infantry->unitId()) + "</UnitId>"), std::string::npos);
    EXPECT_NE(views[1].find("<UnitId>" + idText(fighter->unitId()) + "</UnitId>"), std::string::npos);
    EXPECT_NE(views[1].find("<boolean>1</boolean>"), std::string::npos) << views[1];
    EXPECT_NE(views[2].find("<UnitId>" + idText(transport->unitId()) + "</UnitId>"), std::string::npos);
    EXPECT_EQ(views[0].find("<boolean>1</boolean>"), std::string::npos) << views[0];

    EXPECT_EQ(infantry->movesLeft(), 1u);
    EXPECT_EQ(conqueror->movesLeft(), 0u) << "units that took a territory stay";
    EXPECT_EQ(fighter->movesLeft(), 1u) << "a committed stack keeps its moves";
    EXPECT_EQ(enemy->movesLeft(), 0u);
    EXPECT_EQ(ally->movesLeft(), 0u);
    EXPECT_EQ(transport->movesLeft(), 2u);
    EXPECT_EQ(aboard->movesLeft(), 1u) << "enough to go ashore";
    EXPECT_EQ(referee.currentAction(), ActionId::NON_COMBAT_MOVEMENT);
}

TEST_F(NonCombatMovement, EntryViewsEndWithThePhaseTheTurnAndARefresh)
{
    place(UnitType::INFANTRY, 1);
    start();
    EXPECT_EQ(names(), (Names{"UpdateUnit", "StartNonCombatMovement", "UpdateTurn", "Refresh"}));
}

TEST_F(NonCombatMovement, MovesAndFreeCountsAfterEndAndAbort)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 1, 3);
    CombatUnit* other = place(UnitType::ARMOR, 1);
    start();
    names();

    const auto first = begin(infantry->unitId());
    ASSERT_TRUE(first);
    EXPECT_EQ(names(), (Names{"AddNonCombatMove", "Refresh"}));
    EXPECT_FALSE(begin(other->unitId())) << "a move is open";
    EXPECT_EQ(moveableUnits(), "") << "a move is open";
    EXPECT_TRUE(resize(*first, 1));
    EXPECT_FALSE(resize(*first, 2)) << "more than the stack";
    EXPECT_FALSE(resize(*first, -2)) << "fewer than one";
    EXPECT_FALSE(end(*first)) << "no step yet";
    EXPECT_FALSE(step(*first, 4)) << "not a neighbour";
    EXPECT_TRUE(step(*first, 3));
    EXPECT_FALSE(step(*first, 4)) << "infantry moves once";
    names();
    EXPECT_TRUE(end(*first));
    EXPECT_EQ(names(), (Names{"UpdateNonCombatMove", "UpdateUnit", "Refresh"}));

    EXPECT_TRUE(isMoveable(moveableState(infantry->unitId())));
    const auto second = begin(infantry->unitId());
    ASSERT_TRUE(second);
    EXPECT_FALSE(resize(*second, 1)) << "one unit is left free";
    EXPECT_TRUE(step(*second, 3));
    EXPECT_TRUE(end(*second));
    EXPECT_FALSE(begin(infantry->unitId())) << "all three move already";
    EXPECT_FALSE(isMoveable(moveableState(infantry->unitId())));
    EXPECT_NE(moveableState(infantry->unitId()), "");
    EXPECT_EQ(moveableUnits().find("<UnitId>" + idText(infantry->unitId()) + "</UnitId>"), std::string::npos);

    names();
    EXPECT_TRUE(abort(*first));
    EXPECT_EQ(names(), (Names{"UpdateUnit", "RemoveUnitMove", "Refresh"}));
    const auto third = begin(infantry->unitId());
    ASSERT_TRUE(third);
    EXPECT_TRUE(resize(*third, 1)) << "two are free again";
    EXPECT_TRUE(abort(*third));
    EXPECT_TRUE(begin(other->unitId()));
}

TEST_F(NonCombatMovement, TheBookChangesTheBoardOnlyAtTheEndOfTheAction)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 1, 3);
    start();
    const auto move = begin(infantry->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(resize(*move, 1));
    ASSERT_TRUE(step(*move, 3));
    EXPECT_FALSE(endAction()) << "a move is open";
    ASSERT_TRUE(end(*move));
    EXPECT_EQ(stacks(1), (Names{"3x1"}));
    EXPECT_EQ(stacks(3), Names{});

    names();
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(1), (Names{"1x1"}));
    EXPECT_EQ(stacks(3), (Names{"2x1"}));
    // The move carried out, the stack it left, that stack settled, then the placement's entry.
    EXPECT_EQ(names(), (Names{"RemoveUnitMove", "AddUnit", "UpdateUnit", "UpdateUnit", "StopNonCombatMovement",
                              "StartDeployment", "UpdateTurn", "Refresh"}));
    EXPECT_EQ(referee.currentAction(), ActionId::PLACE_UNITS);
}

struct StepCase {
    const char* what;
    const UnitType* type;
    uint32_t from;
    std::vector<uint32_t> path;
    bool endMove; // the last request is the end of the move, else the last step
    bool accepted;
    std::function<void(NonCombatCoast&)> setup;
};

class StepRules : public testing::TestWithParam<StepCase> {};

TEST_P(StepRules, TheLastRequestIsDecided)
{
    const StepCase& test = GetParam();
    NonCombatCoast coast;
    if (test.setup)
        test.setup(coast);
    CombatUnit* stack = coast.place(*test.type, test.from);
    coast.start();
    const auto move = coast.begin(stack->unitId());
    ASSERT_TRUE(move);
    for (size_t index = 0; index < test.path.size(); ++index) {
        const bool last = index + 1 == test.path.size() && !test.endMove;
        const bool stepped = coast.step(*move, test.path[index]);
        if (!last) {
            ASSERT_TRUE(stepped) << "step " << index;
        } else {
            EXPECT_EQ(stepped, test.accepted);
        }
    }
    if (test.endMove) {
        EXPECT_EQ(coast.end(*move), test.accepted);
    }
}

const StepCase STEP_CASES[] = {
    {"infantry into allied land", &UnitType::INFANTRY, 3, {4}, true, true, {}},
    {"armour into enemy land", &UnitType::ARMOR, 3, {6}, false, false, {}},
    {"armour into neutral land", &UnitType::ARMOR, 1, {5}, false, false, {}},
    {"armour into the sea", &UnitType::ARMOR, 1, {100}, false, false, {}},
    {"armour twice", &UnitType::ARMOR, 1, {3, 4}, true, true, {}},
    {"armour thrice", &UnitType::ARMOR, 1, {3, 1, 3}, false, false, {}},
    {"fighter over neutral land", &UnitType::FIGHTER, 1, {5}, false, false, {}},
    {"fighter over enemy land home", &UnitType::FIGHTER, 3, {6, 3}, true, true, {}},
    {"fighter ending at sea", &UnitType::FIGHTER, 1, {100}, true, false, {}},
    {"fighter ending in enemy land", &UnitType::FIGHTER, 3, {6}, true, false, {}},
    {"fighter ending in land conquered this turn", &UnitType::FIGHTER, 3, {6}, true, false,
     [](NonCombatCoast& coast) { coast.conquer(6); }},
    {"armour ending in land conquered this turn", &UnitType::ARMOR, 3, {6}, true, true,
     [](NonCombatCoast& coast) { coast.conquer(6); }},
    {"fighter ending in allied land", &UnitType::FIGHTER, 1, {3, 4}, true, true, {}},
    {"battleship at sea", &UnitType::BATTLESHIP, 100, {101, 102}, true, true, {}},
    {"battleship into enemy ships", &UnitType::BATTLESHIP, 100, {101}, false, false,
     [](NonCombatCoast& coast) { coast.place(UnitType::SUBMARINE, 101, 1, NationId::UNITED_KINGDOM); }},
    {"battleship beside enemy land units", &UnitType::BATTLESHIP, 100, {101}, true, true,
     [](NonCombatCoast& coast) { coast.place(UnitType::INFANTRY, 4, 1, NationId::UNITED_KINGDOM); }},
    {"battleship onto land", &UnitType::BATTLESHIP, 100, {1}, false, false, {}},
};

INSTANTIATE_TEST_SUITE_P(NonCombatMovement, StepRules, testing::ValuesIn(STEP_CASES),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST_F(NonCombatMovement, UnitsBoardTheirOwnTransportAndStepAshore)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    CombatUnit* infantry = place(UnitType::INFANTRY, 1, 2);
    start();
    const auto move = begin(infantry->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(resize(*move, 1));
    EXPECT_TRUE(moveToUnit(*move, transport->unitId()));
    EXPECT_FALSE(end(*move)) << "not aboard";
    EXPECT_FALSE(step(*move, 6)) << "enemy land";
    EXPECT_TRUE(step(*move, 3));
    EXPECT_FALSE(step(*move, 1)) << "only the step ashore";
    EXPECT_TRUE(end(*move));
    EXPECT_FALSE(begin(transport->unitId())) << "the transport that took them stays";

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(1), Names{});
    EXPECT_EQ(stacks(3), (Names{"2x1"}));
    EXPECT_EQ(stacks(100), (Names{"1x10"}));
}

TEST_F(NonCombatMovement, ATransportMovePutsItsCargoAshore)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    transport->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 2);
    start();
    const auto move = begin(transport->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(step(*move, 101));
    EXPECT_FALSE(unlade(*move, 102)) << "not land";
    EXPECT_TRUE(unlade(*move, 4));
    EXPECT_FALSE(step(*move, 102)) << "closed";
    EXPECT_FALSE(endAction()) << "still open";
    EXPECT_TRUE(end(*move));

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(4), (Names{"2x1"}));
    EXPECT_EQ(stacks(101), (Names{"1x10"}));
    EXPECT_EQ(stacks(100), Names{});
}

TEST_F(NonCombatMovement, ARefusedUnladingLeavesTheCargoAboard)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    transport->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 2);
    start();
    const auto move = begin(transport->unitId());
    ASSERT_TRUE(move);
    names();
    EXPECT_FALSE(unlade(*move, 1)) << "no step taken";
    ASSERT_TRUE(step(*move, 101));
    names();
    EXPECT_FALSE(unlade(*move, 102)) << "not land";
    EXPECT_FALSE(unlade(*move, 1)) << "across no border";
    EXPECT_EQ(names(), Names{});
    ASSERT_TRUE(end(*move)) << "still open, and free to end at sea";

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(101), (Names{"1x10(2x1)"}));
    EXPECT_EQ(stacks(1), Names{});
    EXPECT_EQ(stacks(100), Names{});
}

TEST_F(NonCombatMovement, ATransportSailsWithItsCargo)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    transport->addCargo(UnitType::ARMOR, nation(NationId::GERMANY), 1);
    start();
    const auto move = begin(transport->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(step(*move, 101));
    ASSERT_TRUE(end(*move));
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(101), (Names{"1x10(1x2)"}));
    EXPECT_EQ(stacks(100), Names{});
}

TEST_F(NonCombatMovement, CargoGoesAshoreOffItsCarrier)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    CombatUnitCargo* infantry = transport->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 2);
    start();
    const auto move = begin(infantry->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(step(*move, 3));
    ASSERT_TRUE(end(*move));
    const auto second = begin(infantry->unitId());
    ASSERT_TRUE(second) << "one is still aboard";
    EXPECT_FALSE(resize(*second, 1)) << "only one is free";
    ASSERT_TRUE(abort(*second));
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(3), (Names{"1x1"}));
    EXPECT_EQ(stacks(100), (Names{"1x10(1x1)"}));
}

TEST_F(NonCombatMovement, UnitsBoardAMovingTransportOneAtATime)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    CombatUnit* infantry = place(UnitType::INFANTRY, 1, 3);
    CombatUnit* armour = place(UnitType::ARMOR, 3);
    start();
    const auto move = begin(transport->unitId());
    ASSERT_TRUE(move);
    names();
    EXPECT_TRUE(ladeFrom(*move, infantry->unitId(), 2));
    EXPECT_EQ(names(), (Names{"AddNonCombatMove", "UpdateNonCombatMove", "Refresh"}));
    EXPECT_FALSE(ladeFrom(*move, armour->unitId(), 1)) << "room for one infantry is left";
    EXPECT_TRUE(ladeFrom(*move, infantry->unitId(), 1));
    EXPECT_FALSE(ladeFrom(*move, infantry->unitId(), 1)) << "full";
    ASSERT_TRUE(step(*move, 101));
    ASSERT_TRUE(end(*move));

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(101), (Names{"1x10(2x1)"}));
    EXPECT_EQ(stacks(1), (Names{"1x1"}));
    EXPECT_EQ(stacks(100), Names{});
}

TEST_F(NonCombatMovement, NoUnitBoardsFromNothing)
{
    CombatUnit* transports = place(UnitType::TRANSPORT, 100, 2);
    CombatUnit* infantry = place(UnitType::INFANTRY, 1, 2);
    CombatUnit* resting = place(UnitType::INFANTRY, 3);
    start();
    resting->setMovesLeft(0);
    const auto ashore = begin(infantry->unitId());
    ASSERT_TRUE(ashore);
    ASSERT_TRUE(resize(*ashore, 1));
    ASSERT_TRUE(step(*ashore, 3));
    ASSERT_TRUE(end(*ashore));

    const auto move = begin(transports->unitId());
    ASSERT_TRUE(move);
    EXPECT_FALSE(ladeFrom(*move, infantry->unitId(), 0)) << "a count of 0";
    EXPECT_FALSE(ladeFrom(*move, infantry->unitId(), 1)) << "both move already";
    EXPECT_FALSE(ladeFrom(*move, resting->unitId(), 1)) << "no moves left";
    EXPECT_FALSE(ladeFrom(*move, infantry->unitId(), 4294967295u));
    ASSERT_TRUE(step(*move, 101));
    ASSERT_TRUE(end(*move));

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(3), (Names{"3x1"})) << "the two ashore joined the one that could not move";
    EXPECT_EQ(stacks(1), Names{});
    EXPECT_EQ(stacks(101), (Names{"1x10"}));
    EXPECT_EQ(stacks(100), (Names{"1x10"}));
}

TEST_F(NonCombatMovement, CargoThatStaysAboardIsKeptWhenOthersBoardTheSailingTransports)
{
    CombatUnit* transports = place(UnitType::TRANSPORT, 100, 3);
    transports->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 2);
    CombatUnit* boarder = place(UnitType::INFANTRY, 3);
    start();
    const auto dropped = begin(transports->unitId());
    ASSERT_TRUE(dropped) << "takes both aboard along";
    ASSERT_TRUE(step(*dropped, 101));
    ASSERT_TRUE(end(*dropped));
    const auto sailing = begin(transports->unitId());
    ASSERT_TRUE(sailing);
    ASSERT_TRUE(resize(*sailing, 1));
    ASSERT_TRUE(ladeFrom(*sailing, boarder->unitId(), 1));
    ASSERT_TRUE(step(*sailing, 101));
    ASSERT_TRUE(end(*sailing));
    ASSERT_TRUE(abort(*dropped)) << "the two aboard stay with the third transport";

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(100), (Names{"1x10(2x1)"}));
    EXPECT_EQ(stacks(101), (Names{"1x10", "1x10(1x1)"}));
    EXPECT_EQ(stacks(3), Names{});
}

TEST_F(NonCombatMovement, OneUnitBoardsWhileTheRoomCheckedIsThatOfTheCountAsked)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    CombatUnit* infantry = place(UnitType::INFANTRY, 1, 3);
    CombatUnit* few = place(UnitType::INFANTRY, 3, 2);
    start();
    const auto move = begin(transport->unitId());
    ASSERT_TRUE(move);
    names();
    EXPECT_FALSE(ladeFrom(*move, few->unitId(), 3)) << "fewer than three free";
    EXPECT_FALSE(ladeFrom(*move, infantry->unitId(), 3)) << "three infantry do not fit";
    EXPECT_EQ(names(), Names{});
    EXPECT_TRUE(ladeFrom(*move, infantry->unitId(), 2)) << "two fit, and one boards";
    EXPECT_FALSE(ladeFrom(*move, infantry->unitId(), 2)) << "room for one is left";
    EXPECT_TRUE(ladeFrom(*move, infantry->unitId(), 1));
    ASSERT_TRUE(step(*move, 101));
    ASSERT_TRUE(end(*move));
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(101), (Names{"1x10(2x1)"}));
    EXPECT_EQ(stacks(1), (Names{"1x1"}));
}

TEST_F(NonCombatMovement, AUnitAboardAMovingTransportComesOffOnlyWithTheTransport)
{
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    CombatUnit* infantry = place(UnitType::INFANTRY, 1);
    start();
    const auto move = begin(transport->unitId());
    ASSERT_TRUE(move);
    names();
    bodies();
    ASSERT_TRUE(ladeFrom(*move, infantry->unitId(), 1));
    const std::vector<std::string> views = bodies();
    ASSERT_FALSE(views.empty());
    const UnitMoveId boarded = firstMoveId(views[0]);
    ASSERT_TRUE(step(*move, 101));
    ASSERT_TRUE(end(*move));

    EXPECT_FALSE(abort(boarded));
    EXPECT_TRUE(abort(*move));
    EXPECT_FALSE(abort(boarded)) << "dropped with the transport's move";
    EXPECT_TRUE(begin(infantry->unitId()));
}

TEST_F(NonCombatMovement, FiveFightersLandOnThreeCarriers)
{
    CombatUnit* carriers = place(UnitType::CARRIER, 100, 3);
    CombatUnit* fighters = place(UnitType::FIGHTER, 1, 5);
    CombatUnit* more = place(UnitType::FIGHTER, 3, 2);
    start();
    const auto move = begin(fighters->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(resize(*move, 4));
    EXPECT_TRUE(ladeToUnit(*move, carriers->unitId()));
    EXPECT_FALSE(step(*move, 101)) << "landed";
    EXPECT_TRUE(end(*move));
    EXPECT_FALSE(begin(carriers->unitId())) << "fighters landed on them";

    const auto late = begin(more->unitId());
    ASSERT_TRUE(late);
    ASSERT_TRUE(resize(*late, 1));
    EXPECT_FALSE(ladeToUnit(*late, carriers->unitId())) << "room for one only";
    ASSERT_TRUE(abort(*late));

    names();
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(100), (Names{"1x11(1x6)", "1x11(2x6)", "1x11(2x6)"}));
    EXPECT_EQ(stacks(1), Names{});
    const Names views = names();
    EXPECT_EQ(countOf(views, "AddUnit"), 2u);
    EXPECT_EQ(countOf(views, "RemoveUnit"), 1u);
}

TEST_F(NonCombatMovement, LandingOnCarriersThatSailAwayMakesNoCarrier)
{
    CombatUnit* carriers = place(UnitType::CARRIER, 100, 3);
    CombatUnit* fighters = place(UnitType::FIGHTER, 1, 5);
    start();
    const auto sailing = begin(carriers->unitId());
    ASSERT_TRUE(sailing);
    ASSERT_TRUE(step(*sailing, 101));
    ASSERT_TRUE(end(*sailing));
    const auto move = begin(fighters->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(resize(*move, 4));
    EXPECT_FALSE(ladeToUnit(*move, carriers->unitId())) << "two carriers stay, with room for four";
    ASSERT_TRUE(resize(*move, -1));
    EXPECT_TRUE(ladeToUnit(*move, carriers->unitId()));
    ASSERT_TRUE(end(*move));

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(100), (Names{"1x11(2x6)", "1x11(2x6)"}));
    EXPECT_EQ(stacks(101), (Names{"1x11"}));
    EXPECT_EQ(stacks(1), (Names{"1x6"})) << "the fifth fighter stayed at home";
}

TEST_F(NonCombatMovement, AStrandedFighterMayStillLandOnACarrier)
{
    CombatUnit* fighter = place(UnitType::FIGHTER, 100);
    fighter->setCommitted(true);
    CombatUnit* carrier = place(UnitType::CARRIER, 101);
    start();
    EXPECT_NE(moveableUnits().find("<UnitId>" + idText(fighter->unitId()) + "</UnitId>"), std::string::npos);
    const auto move = begin(fighter->unitId());
    ASSERT_TRUE(move);
    EXPECT_FALSE(step(*move, 1));
    EXPECT_TRUE(ladeToUnit(*move, carrier->unitId()));
    EXPECT_TRUE(end(*move));
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(101), (Names{"1x11(1x6)"}));
    EXPECT_EQ(stacks(100), Names{});
}

TEST_F(NonCombatMovement, FightersJoinAMovingCarrierWhoseCargoHoldsTheirLike)
{
    CombatUnit* sailing = place(UnitType::CARRIER, 100);
    sailing->addCargo(UnitType::FIGHTER, nation(NationId::GERMANY), 1);
    CombatUnit* waiting = place(UnitType::CARRIER, 101);
    CombatUnitCargo* flying = waiting->addCargo(UnitType::FIGHTER, nation(NationId::GERMANY), 1);
    start();
    const auto carrierMove = begin(sailing->unitId());
    ASSERT_TRUE(carrierMove);
    ASSERT_TRUE(step(*carrierMove, 101));
    ASSERT_TRUE(step(*carrierMove, 102));
    ASSERT_TRUE(end(*carrierMove));
    const auto fighterMove = begin(flying->unitId());
    ASSERT_TRUE(fighterMove);
    EXPECT_TRUE(ladeToMove(*fighterMove, *carrierMove));
    EXPECT_TRUE(end(*fighterMove));

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(102), (Names{"1x11(2x6)"}));
    EXPECT_EQ(stacks(101), (Names{"1x11"}));
    EXPECT_EQ(stacks(100), Names{});
}

TEST_F(NonCombatMovement, LikeStacksMergeWhereTheNationMayStay)
{
    place(UnitType::INFANTRY, 1, 1);
    place(UnitType::INFANTRY, 1, 2);
    place(UnitType::ARMOR, 1, 1);
    place(UnitType::INFANTRY, 4, 1);
    place(UnitType::INFANTRY, 4, 1);
    place(UnitType::INFANTRY, 6, 1);
    place(UnitType::INFANTRY, 6, 1);
    place(UnitType::INFANTRY, 1, 1, NationId::JAPAN);
    CombatUnit* laden = place(UnitType::TRANSPORT, 100);
    laden->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 1);
    place(UnitType::TRANSPORT, 100);
    place(UnitType::TRANSPORT, 100);
    start();
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(1), (Names{"1x1", "1x2", "3x1"}));
    EXPECT_EQ(stacks(4), (Names{"2x1"})) << "allied land";
    EXPECT_EQ(stacks(6), (Names{"1x1", "1x1"})) << "enemy land";
    EXPECT_EQ(stacks(100), (Names{"1x10(1x1)", "2x10"}));
}

TEST_F(NonCombatMovement, AircraftThatDidNotLandAreLostAndTheTurnIsCleared)
{
    conquer(6);
    CombatUnit* fighters = place(UnitType::FIGHTER, 6, 2);
    fighters->setMovesLeft(2);
    fighters->setCommitted(true);
    CombatUnit* atSea = place(UnitType::FIGHTER, 101);
    CombatUnit* bomber = place(UnitType::BOMBER, 3);
    at(3)->setAttacked(true);
    CombatUnit* infantry = place(UnitType::INFANTRY, 1);
    infantry->setCommitted(true);
    infantry->setMovesLeft(1);
    CombatUnit* transport = place(UnitType::TRANSPORT, 100);
    transport->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 1);
    CombatUnit* ally = place(UnitType::FIGHTER, 102, 1, NationId::JAPAN);
    start();
    const auto move = begin(fighters->unitId());
    ASSERT_TRUE(move);
    ASSERT_TRUE(step(*move, 3));
    ASSERT_TRUE(step(*move, 1));
    ASSERT_TRUE(end(*move));
    (void)atSea;
    (void)bomber;

    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(6), Names{}) << "the fighter left behind in land taken this turn";
    EXPECT_EQ(stacks(101), Names{}) << "no carrier";
    EXPECT_EQ(stacks(3), Names{}) << "land attacked this turn";
    EXPECT_EQ(stacks(1), (Names{"1x1", "1x6"}));
    EXPECT_EQ(stacks(102), (Names{"1x6"})) << "an ally's aircraft are its own business";
    EXPECT_EQ(ally->count(), 1u);

    std::unique_ptr<Terrain> territories(model.territories());
    while (territories->hasNext())
        EXPECT_FALSE(territories->next()->isAttacked());
    std::unique_ptr<CombatForce> units(model.nationUnits(NationId::GERMANY));
    while (units->hasNext()) {
        const CombatUnit* unit = units->next();
        EXPECT_EQ(unit->movesLeft(), 0u);
        EXPECT_FALSE(unit->isCommitted());
        for (auto cargo = unit->cargo(); cargo.hasNext();)
            EXPECT_EQ(cargo.next()->movesLeft(), 0u);
    }
}

TEST_F(NonCombatMovement, TheUnitsBoughtThisTurnAreListedAlsoWhileAMoveIsOpen)
{
    model.addReservedUnit(new ReservedUnit(UnitType::ARMOR, 2, nation(NationId::GERMANY)));
    model.addReservedUnit(new ReservedUnit(UnitType::CARRIER, 1, nation(NationId::GERMANY)));
    CombatUnit* infantry = place(UnitType::INFANTRY, 1);
    start();
    ASSERT_TRUE(begin(infantry->unitId()));
    GetPurchasedUnitsResponse response;
    referee.getPurchasedUnits(*player, GetPurchasedUnitsRequest(), response);
    ASSERT_TRUE(response.isAccepted());
    const std::string text = responseText(response);
    EXPECT_NE(text.find("<NationId>1</NationId>"), std::string::npos) << text;
    EXPECT_LT(text.find("<UnitType>2</UnitType><uint32>2</uint32>"), text.find("<UnitType>11</UnitType><uint32>1</uint32>"))
        << text;
    EXPECT_NE(text.find("<UnitType>11</UnitType><uint32>1</uint32>"), std::string::npos) << text;
}

TEST_F(NonCombatMovement, UnknownIdsAreRefusedAndThePhaseGoesOn)
{
    CombatUnit* infantry = place(UnitType::INFANTRY, 1);
    start();
    EXPECT_FALSE(begin(UnitId(4294967295u)));
    EXPECT_EQ(moveableState(UnitId(4294967295u)), "");
    EXPECT_FALSE(abort(UnitMoveId(4294967295u)));
    const auto move = begin(infantry->unitId());
    ASSERT_TRUE(move);
    EXPECT_FALSE(step(*move, 4294967295u));
    EXPECT_FALSE(ladeToUnit(*move, UnitId(4294967295u)));
    EXPECT_FALSE(ladeToMove(*move, UnitMoveId(4294967295u)));
    EXPECT_TRUE(step(*move, 3));
    EXPECT_TRUE(end(*move));
    EXPECT_TRUE(endAction());
    EXPECT_EQ(stacks(3), (Names{"1x1"}));
}

} // namespace
