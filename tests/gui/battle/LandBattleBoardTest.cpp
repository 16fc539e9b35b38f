/*
 * Feeds a land battle board with views built from tagged text and checks what it makes of them
 * through the screen dump, the row counts and captured images. The board is filled by the start
 * view first and opened by refresh() afterwards, so a test runs start, makeBoard, refresh and only
 * then further views and presses. Tests that press rows or buttons script the expected requests
 * with serve before start and read serverResult once the board is gone. The fixture keeps the
 * board in a raw pointer, which has to be nulled whenever a test lets the board go early.
 */
#include "tests/gui/tools/ToolBarScreen.h"

#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/BattleUnitChooser.h"
#include "gui/battle/LandBattleBoard.h"
#include "gui/battle/LandBattleColumn.h"
#include "gui/map/AbortWithdrawalMessage.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "tests/client/views/ViewTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The site the held board is made for; views for site 31 play the foreign battle that it must
// ignore.
constexpr uint32_t SITE = 30;

// The order is unit id, type, nation, size: stack(11, 2, 1, 3) is unit 11 of type 2 and nation 1,
// three strong.
std::string stack(uint32_t unit, uint32_t type, uint32_t nation, uint32_t size)
{
    return "<Unit><UnitId>" + std::to_string(unit) + "</UnitId><UnitType>" + std::to_string(type) + "</UnitType><NationId>"
        + std::to_string(nation) + "</NationId><uint32>" + std::to_string(size) + "</uint32></Unit>";
}

std::string siteOf(uint32_t site)
{
    return "<TerritoryId>" + std::to_string(site) + "</TerritoryId>";
}

const std::string FLAGS = "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>";

const std::string DEFENDERS = stack(21, 1, 6, 2);

// Phase 7, round 1: attackers [11, 2, 1, 3], defenders [21, 1, 6, 2] unless others are given.
client::StartLandBattleRequest startView(uint32_t site = SITE, const std::string& defenders = DEFENDERS)
{
    return readBody<client::StartLandBattleRequest>(
        75, siteOf(site) + "<BattlePhase>7</BattlePhase><uint32>1</uint32>" + FLAGS + "<Attackers>" + stack(11, 2, 1, 3)
                + "</Attackers><Defenders>" + defenders + "</Defenders>");
}

// Carries no stacks, so the rows the board shows after it can only come from views it was given
// earlier.
client::UpdateLandBattleRequest phase(uint32_t battlePhase, uint32_t site = SITE)
{
    return readBody<client::UpdateLandBattleRequest>(
        130, siteOf(site) + "<BattlePhase>" + std::to_string(battlePhase) + "</BattlePhase><uint32>1</uint32>");
}

// Each argument is the inside of one list: stack() texts, or an empty string for a list without
// stacks.
client::UpdateLandBattleAttackerRequest attacker(const std::string& alive, const std::string& dead,
                                                 const std::string& withdrawn)
{
    return readBody<client::UpdateLandBattleAttackerRequest>(
        76, siteOf(SITE) + "<uint32>1</uint32><uint32>1</uint32><Alive>" + alive + "</Alive><Dead>" + dead
                + "</Dead><Withdrawn>" + withdrawn + "</Withdrawn>");
}

// The count is fixed at 1, so a press that asked for two units at once would not end in this text.
std::string requestEnd(uint32_t id, uint32_t unit)
{
    return "<Id>" + std::to_string(id) + "</Id>" + siteOf(SITE) + "<UnitId>" + std::to_string(unit)
        + "</UnitId><uint32>1</uint32></Zel>";
}

// Collects the counts in row order, so one comparison checks both how many rows there are and how
// large each is.
std::vector<uint32_t> counts(BattleUnitChooser& chooser)
{
    std::vector<uint32_t> shown;
    for (auto rows = chooser.iterator(); rows.hasNext();)
        shown.push_back(rows.next()->getCount());
    return shown;
}

class LandBattleBoardTest : public test::ToolBarScreen {
protected:
    ~LandBattleBoardTest() override
    {
        // Runs before the inherited bar and map are destroyed, so the board goes while what it was
        // given still exists. A test that frees the board itself must null the pointer, or this
        // would delete it a second time.
        if (board)
            delete board;
    }
    // The board of the start view, as the start handler makes it: filled, not open.
    LandBattleBoard& makeBoard(GuiInterface& gui, const std::string& defenders = DEFENDERS)
    {
        // Overwrites the held pointer without deleting, so a test that needs a second board must
        // release the first one beforehand.
        board = new LandBattleBoard(&gui, TerritoryId(SITE), bar.get(), map.get());
        board->startLandBattle(startView(SITE, defenders));
        return *board;
    }
    // What the Refresh does to the held board.
    void refresh()
    {
        board->setVisible(true);
        board->reattach();
        settle();
    }
    // The index counts from 0 in iterator order and is not checked: index 0 needs at least one
    // row, index 2 at least three.
    void press(BattleUnitChooser& chooser, size_t index)
    {
        auto rows = chooser.iterator();
        BattleUnit* row = rows.next();
        for (size_t i = 0; i < index; ++i)
            row = rows.next();
        // Calls the button's handler directly, so neither the pointer's position nor what covers
        // the row on the screen plays a part.
        row->getPictureButton()->gadgetUp(ButtonState(), Location());
    }

    LandBattleBoard* board = nullptr;
};

TEST_F(LandBattleBoardTest, TheStartViewFillsTheBoardThatTheRefreshOpens)
{
    GuiInterface& gui = start();
    LandBattleBoard& land = makeBoard(gui);
    EXPECT_FALSE(land.isOpen());
    EXPECT_EQ(dump().find("Land Battle"), std::string::npos);
    refresh();
    const std::string shown = dump();
    EXPECT_NE(shown.find("Land Battle"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Attacker Fires"), std::string::npos) << shown;
    EXPECT_EQ(counts(*land.getAttacker()->getUnitChooser()), std::vector<uint32_t>{3});
    EXPECT_EQ(counts(*land.getDefender()->getUnitChooser()), std::vector<uint32_t>{2});
    // another site's views change nothing
    land.startLandBattle(startView(31));
    land.updateLandBattle(phase(11, 31));
    EXPECT_EQ(counts(*land.getAttacker()->getUnitChooser()), std::vector<uint32_t>{3});
    // Phase 11 turns the attacker's lower list to the withdrawn stacks, so this would be true had
    // the phase of site 31 been taken over.
    EXPECT_FALSE(land.getAttacker()->isShowingWithdrawn());
}

TEST_F(LandBattleBoardTest, GoldenBoardOfTheStartView)
{
    GuiInterface& gui = start();
    makeBoard(gui);
    refresh();
    test::expectMatchesGolden(*capture(), "land-board");
}

// The defender's only stack, all chosen as casualties by an ally, leaves the upper list empty:
// the board then looks as if the stack had never been in it.
TEST_F(LandBattleBoardTest, TheRowOfAStackThatGoesIsPaintedOver)
{
    GuiInterface& gui = start();
    // Both runs take the same view and the same steps; only the defenders the board starts with
    // differ, so any difference between the pictures stems from the row that went.
    const auto chosenByAnAlly = [&](const std::string& defenders) {
        LandBattleBoard& land = makeBoard(gui, defenders);
        refresh();
        land.updateLandBattleDefender(readBody<client::UpdateLandBattleDefenderRequest>(
            77, siteOf(SITE) + "<uint32>2</uint32><uint32>2</uint32><Alive></Alive><Dead>" + DEFENDERS + "</Dead>"));
        refresh();
        auto shown = capture();
        // The picture is taken while the board still stands; then the pointer is nulled as the
        // board is deleted, so the next run can store its own, and settling keeps the first board
        // out of the second picture.
        delete std::exchange(board, nullptr);
        settle();
        return shown;
    };
    const auto gone = chosenByAnAlly(DEFENDERS);
    const auto never = chosenByAnAlly("");
    // Not one pixel may differ; a remnant of the old row would be reported with the place where it
    // begins.
    const test::ImageDifference difference = test::compareImages(*gone, *never, 0);
    EXPECT_EQ(difference.differentPixels, 0) << "first at " << difference.firstX << "," << difference.firstY;
}

TEST_F(LandBattleBoardTest, APressAsksForOneUnitAndTheViewShowsIt)
{
    // Listed in the order of the presses: attacker's upper and lower row in phase 8 (10, 11), the
    // same two in phase 11 (37, 38), then the defender's upper and lower row (13, 14). The unit is
    // the one the pressed row stands for.
    serve({{requestEnd(10, 11), 10}, {requestEnd(11, 12), 11}, {requestEnd(37, 11), 37}, {requestEnd(38, 13), 38},
        {requestEnd(13, 21), 13}, {requestEnd(14, 21), 14}});
    GuiInterface& gui = start();
    LandBattleBoard& land = makeBoard(gui);
    refresh();
    BattleUnitChooser& upper = *land.getAttacker()->getUnitChooser();
    BattleUnitChooser& lower = *land.getAttacker()->getCasualtyChooser();
    land.updateLandBattle(phase(8));
    press(upper, 0);
    // The press only asks: the row keeps its 3 until the view arrives that splits the stack into 2
    // alive and 1 dead.
    EXPECT_EQ(counts(upper), std::vector<uint32_t>{3});
    land.updateLandBattleAttacker(attacker(stack(11, 2, 1, 2), stack(12, 2, 1, 1), ""));
    EXPECT_EQ(counts(upper), std::vector<uint32_t>{2});
    EXPECT_EQ(counts(lower), std::vector<uint32_t>{1});
    press(lower, 0);
    // phase 11: the lower list shows the withdrawn stacks, never the dead ones
    land.updateLandBattle(phase(11));
    EXPECT_TRUE(counts(lower).empty());
    land.updateLandBattleAttacker(attacker(stack(11, 2, 1, 2), stack(12, 2, 1, 1), stack(13, 2, 1, 4)));
    land.updateLandBattle(phase(11));
    // The sizes tell the lists apart: the withdrawn stack 13 has 4 units, the dead stack 12 only
    // 1.
    EXPECT_EQ(counts(lower), std::vector<uint32_t>{4});
    press(upper, 0);
    press(lower, 0);
    land.updateLandBattle(phase(8));
    // Returning to phase 8 does not bring back the dead stack of the last attacker view.
    EXPECT_TRUE(counts(lower).empty());
    press(*land.getDefender()->getUnitChooser(), 0);
    // Both halves of the split stack keep id 21, which is why the casualty press below asks for
    // unit 21 again, now with request 14.
    land.updateLandBattleDefender(readBody<client::UpdateLandBattleDefenderRequest>(
        77, siteOf(SITE) + "<uint32>1</uint32><uint32>1</uint32><Alive>" + stack(21, 1, 6, 1) + "</Alive><Dead>"
                + stack(21, 1, 6, 1) + "</Dead>"));
    press(*land.getDefender()->getCasualtyChooser(), 0);
    // three empty lists remove every row
    land.updateLandBattleAttacker(attacker("", "", ""));
    EXPECT_TRUE(counts(upper).empty());
    EXPECT_TRUE(counts(lower).empty());
    delete board;
    board = nullptr;
    EXPECT_EQ(serverResult(), 0);
}

// The attacker's "Fire" and "Withdraw" each send their one request for the site.
TEST_F(LandBattleBoardTest, TheAttackersFireAndWithdrawSendTheirRequests)
{
    // Unlike the requests for a unit, these close right after the site, with no unit and no count.
    serve({{"<Id>9</Id>" + siteOf(SITE) + "</Zel>", 9}, {"<Id>40</Id>" + siteOf(SITE) + "</Zel>", 40}});
    GuiInterface& gui = start();
    LandBattleBoard& land = makeBoard(gui);
    refresh();
    land.getAttacker()->getFireButton()->gadgetUp(ButtonState(), Location());
    land.getAttacker()->getWithdrawButton()->gadgetUp(ButtonState(), Location());
    delete board;
    board = nullptr;
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(LandBattleBoardTest, CancelInTheToolBarShowsTheBoardAgainAndAMapClickIsIgnored)
{
    GuiInterface& gui = start();
    LandBattleBoard& land = makeBoard(gui);
    refresh();
    land.setChoosingRefuge(true);
    EXPECT_TRUE(land.isChoosingRefuge());
    // The board still counts as open while a refuge is being chosen.
    EXPECT_TRUE(land.isOpen());
    const AbortWithdrawalMessage abort;
    // Posted in the name of the tool bar the board was built with, as the click below is posted in
    // the name of its map.
    Messenger::instance().post(bar.get(), abort);
    EXPECT_FALSE(land.isChoosingRefuge());
    // Carries neither a space nor a location, and comes when the choice is already over, so it
    // must not start it again.
    const GameSpaceChosenMessage click(nullptr, nullptr);
    Messenger::instance().post(map.get(), click);
    EXPECT_FALSE(land.isChoosingRefuge());
}

// A subscription left behind would call the freed board from the posts: only the sanitizers see
// that.
TEST_F(LandBattleBoardTest, ClosingTheOpenBoardFreesItAndUnderTheSanitizersItsSubscriptions)
{
    GuiInterface& gui = start();
    makeBoard(gui);
    refresh();
    // Taken before closing, so that the end of the board can be checked without touching its
    // memory.
    const auto life = board->getLife();
    // Closing an open board frees it, so the fixture gives up its pointer first; otherwise its
    // destructor would delete the board again.
    std::exchange(board, nullptr)->setVisible(false);
    EXPECT_TRUE(life.expired()) << "the closed board is freed";
    const AbortWithdrawalMessage abort;
    Messenger::instance().post(bar.get(), abort);
    const GameSpaceChosenMessage click(nullptr, nullptr);
    Messenger::instance().post(map.get(), click);
}

} // namespace
