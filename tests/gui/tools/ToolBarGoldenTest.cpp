/*
 * Compares pictures of the whole bar with stored ones, for a movement phase, a combat phase and a
 * transport's move tool. Each test starts the bar, feeds it texts and views, lets the window
 * settle and then captures it, so a capture taken before settle() could show an unfinished bar.
 */
#include "ToolBarMoveViews.h"
#include "ToolBarScreen.h"

#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "tests/client/views/ViewTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

class ToolBarGoldenTest : public test::ToolBarScreen {};

TEST_F(ToolBarGoldenTest, CombatMovementWithTheNeutralCostAndThreeChatLines)
{
    start();
    bar->setNationText("Germany");
    bar->setPhaseText("Combat Movement");
    bar->startCombatMovement(readBody<client::StartCombatMovementRequest>(126, "<uint32>30</uint32><uint32>6</uint32>"));
    for (const char* line : {"Axis> Panzers roll east", "Allies> hold the line", "good luck all"})
        bar->addChatLine(line);
    settle();
    test::expectMatchesGolden(*capture(), "toolbar-movement");
}

TEST_F(ToolBarGoldenTest, CombatWithARocketAttackAndTheBattleTool)
{
    start();
    bar->startCombat(readBody<client::StartCombatRequest>(
        144, "<uint32>2</uint32><uint32>0</uint32><BattleSites/><RocketAttack><NationId>4</NationId><uint32>6</uint32></RocketAttack>"));
    // Added after the combat view, so that report and battle tool stand in the bar together.
    bar->startLandBattle(client::StartLandBattleRequest());
    settle();
    test::expectMatchesGolden(*capture(), "toolbar-combat");
}

TEST_F(ToolBarGoldenTest, TheMoveToolOfATransportWithItsCargo)
{
    start();
    bar->setNationText("Germany");
    bar->setPhaseText("Combat Movement");
    // The two cargo units differ in type and have a count of 1 each, which puts two entries in the
    // cargo row.
    bar->addCombatMove(test::addCombatMove({.type = 10, .size = 2, .movesAllowed = 2,
        .cargo = "<CargoList>" + test::cargoUnit(1, 1, 1) + test::cargoUnit(2, 1, 1) + "</CargoList>"}));
    settle();
    test::expectMatchesGolden(*capture(), "move-tool-transport");
}

} // namespace
