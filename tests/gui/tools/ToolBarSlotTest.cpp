/*
 * Drives the tool and report slots of the tool bar by calling its start, update and stop methods
 * with views read from small message bodies. The checks look at the slots themselves, at the texts
 * and positions in the window dump, at messages posted under the bar's key, and at the calls a
 * recorder saw. A slot changes at once, but the window follows only at a refresh or the display's
 * next pass, so a test calls settle before it looks at the dump. The bar exists only after start,
 * which therefore comes before every use of it.
 */
#include "ToolBarScreen.h"

#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StopCombatMovementRequest.h"
#include "client/views/StopCombatRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/AbortWithdrawalMessage.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/tools/BattleTool.h"
#include "gui/tools/CombatReport.h"
#include "gui/tools/NeutralCostReport.h"
#include "gui/app/ToolBarController.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/testing/CallRecorder.h"
#include "tests/client/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {


// Both numbers travel in elements of the same name, so the order decides: combatMovement(30, 6) is
// a treasury of 30 and a neutral cost of 6.
client::StartCombatMovementRequest combatMovement(uint32_t treasury, uint32_t neutralCost)
{
    return readBody<client::StartCombatMovementRequest>(
        126, "<uint32>" + std::to_string(treasury) + "</uint32><uint32>" + std::to_string(neutralCost) + "</uint32>");
}

client::UpdateCombatMovementRequest neutralCost(uint32_t cost)
{
    return readBody<client::UpdateCombatMovementRequest>(127, "<uint32>" + std::to_string(cost) + "</uint32>");
}

// The two kill counts differ, so a test can tell from the dump which one stands above the other.
const std::string KILLS = "<uint32>2</uint32><uint32>0</uint32><BattleSites/>";

// The rocket attack's element, if there is one, goes behind the kills.
client::StartCombatRequest combat(const std::string& rocket)
{
    return readBody<client::StartCombatRequest>(144, KILLS + rocket);
}

const std::string ROCKET_ON_UK = "<RocketAttack><NationId>4</NationId><uint32>6</uint32></RocketAttack>";

// Counts the withdrawals taken back under one key.
class WithdrawalListener {
public:
    // The subscription holds this object's address, so the listener has to stay in place until it
    // is destroyed.
    explicit WithdrawalListener(const void* key)
        : m_key(key)
    {
        Messenger::instance().subscribe(m_key, MessengerSubscription(this, &WithdrawalListener::aborted));
    }
    ~WithdrawalListener()
    {
        // Takes back the subscription with the same key and method. Left in, it would have the
        // messenger call a destroyed listener.
        Messenger::instance().unsubscribe(m_key, MessengerSubscription(this, &WithdrawalListener::aborted));
    }
    void aborted(const AbortWithdrawalMessage&, PublisherKey key) { keys.push_back(key); }

    // One entry for each message in order of arrival, so the size is the number of withdrawals
    // taken back.
    std::vector<PublisherKey> keys;

private:
    const void* m_key;
};

class ToolBarSlotTest : public test::ToolBarScreen {
protected:
    // The top of the gadget showing the text; -1 when none does.
    int topOf(const std::string& text) const
    {
        // Tops grow downwards: a smaller value stands higher in the window. As -1 is below every
        // visible top, an order check with a missing first text would pass, so presence is checked
        // separately where it matters.
        const auto box = boxOfText(text);
        return box ? box->top : -1;
    }
    bool shows(const std::string& text) const { return boxOfText(text).has_value(); }
};

TEST_F(ToolBarSlotTest, BeforeTheFirstTurnTheTextsAndTheSlotAreEmpty)
{
    start();
    EXPECT_EQ(bar->getTool(), nullptr);
    EXPECT_EQ(bar->getReport(), nullptr);
    const auto endAction = boxOfText("End Action");
    ASSERT_TRUE(endAction);
    // The two buttons of the header come first in the bar's part of the dump.
    std::istringstream lines(dump());
    std::vector<std::string> buttons;
    for (std::string line; std::getline(lines, line);)
        if (line.find("button.gadget") != std::string::npos)
            buttons.push_back(line);
    // Has to stop the test when it fails, because the loop below reads the first two entries.
    ASSERT_GE(buttons.size(), 2u);
    for (int header = 0; header < 2; ++header)
        EXPECT_TRUE(buttons[header].ends_with("readonly text=\"\"")) << buttons[header];
    bar->setNationText("Germany");
    bar->setPhaseText("Combat Movement");
    settle();
    EXPECT_TRUE(shows("Germany")) << dump();
    EXPECT_TRUE(shows("Combat Movement")) << dump();
    EXPECT_LT(topOf("Germany"), topOf("Combat Movement"));
    EXPECT_LT(topOf("Combat Movement"), endAction->top);
}

TEST_F(ToolBarSlotTest, TheNeutralCostReportFollowsItsViews)
{
    start();
    // No report has been set yet, so the update has nothing to change and must not create one.
    bar->updateCombatMovement(neutralCost(9));
    EXPECT_EQ(bar->getReport(), nullptr) << "an update without a report does nothing";

    bar->startCombatMovement(combatMovement(30, 6));
    settle();
    ASSERT_TRUE(shows("6") && shows("30")) << dump();
    EXPECT_LT(topOf("6"), topOf("30")) << "the neutral cost stands above the treasury";
    // The update carries only the cost: 6 turns into 9 while the treasury of 30 stays from the
    // start.
    bar->updateCombatMovement(neutralCost(9));
    settle();
    EXPECT_FALSE(shows("6"));
    EXPECT_TRUE(shows("9") && shows("30")) << dump();

    bar->stopCombatMovement(client::StopCombatMovementRequest());
    settle();
    EXPECT_EQ(bar->getReport(), nullptr);
    EXPECT_FALSE(shows("9") || shows("30")) << dump();
}

TEST_F(ToolBarSlotTest, NumbersAreShownWhole)
{
    start();
    // The largest 32-bit value and 2147483648, which is 2 to the power of 31, would both come out
    // negative if the number passed through a signed 32-bit type on its way to the text.
    const std::pair<uint32_t, const char*> NUMBERS[] = {{0, "0"}, {4294967295u, "4294967295"}, {2147483648u, "2147483648"}};
    for (const auto& [number, text] : NUMBERS) {
        // Each round starts again without a stop, so the new report replaces the one before. Both
        // fields get the same number; finding it once is enough.
        bar->startCombatMovement(combatMovement(number, number));
        settle();
        // The search includes the quotes, so a longer number that merely contains the digits does
        // not match.
        EXPECT_NE(dump().find(std::string("text=\"") + text + "\""), std::string::npos) << text << "\n" << dump();
    }
}

TEST_F(ToolBarSlotTest, TheCombatReportShowsTheKillsAndTheRocketAttack)
{
    start();
    bar->startCombat(combat(""));
    settle();
    const std::string withoutRocket = dump();
    EXPECT_TRUE(shows("2") && shows("0")) << withoutRocket;
    EXPECT_EQ(bar->getReport()->getLayout()->getChildren().size(), 2u) << "the two fields only";

    // A second start without a stop replaces the report, now with a third line.
    bar->startCombat(combat(ROCKET_ON_UK));
    settle();
    ASSERT_TRUE(shows("2") && shows("0")) << dump();
    EXPECT_LT(topOf("2"), topOf("0")) << "fighter kills above bomber kills";
    const auto& lines = bar->getReport()->getLayout()->getChildren();
    // Guards the access to the third line below; the later size checks do the same for their rows.
    ASSERT_EQ(lines.size(), 3u) << "the rocket attack's line follows the two fields";
    const auto* row = dynamic_cast<ReActionLayout*>(lines[2].get());
    ASSERT_TRUE(row);
    ASSERT_EQ(row->getChildren().size(), 2u);
    EXPECT_NE(dynamic_cast<ReActionLabel*>(row->getChildren()[0].get()), nullptr) << "Rocket Attack:";
    const auto* amount = dynamic_cast<ReActionLayout*>(row->getChildren()[1].get());
    ASSERT_TRUE(amount);
    ASSERT_EQ(amount->getChildren().size(), 2u);
    EXPECT_NE(dynamic_cast<ReActionBitMap*>(amount->getChildren()[0].get()), nullptr) << "the flag first";
    EXPECT_NE(dynamic_cast<ReActionLabel*>(amount->getChildren()[1].get()), nullptr) << "then the amount";

    bar->stopCombat(client::StopCombatRequest());
    settle();
    EXPECT_EQ(bar->getReport(), nullptr);
    EXPECT_FALSE(shows("2"));
}

// Each battle's start shows a tool with "Cancel", whose press posts one message under the bar's
// key at once, before any refresh; each stop takes out whatever tool is shown.
TEST_F(ToolBarSlotTest, EachBattleShowsACancelThatTakesBackTheWithdrawal)
{
    start();
    // The key is the bar's address, so the listener can be made only after start has created the
    // bar.
    WithdrawalListener listener(bar.get());
    // Listens under the game window's address instead, to show that the message goes out under the
    // bar's key and not under this one.
    WithdrawalListener elsewhere(window);
    const std::function<void()> STARTS[] = {
        [&] { bar->startLandBattle(client::StartLandBattleRequest()); },
        [&] { bar->startRaidBattle(client::StartRaidBattleRequest()); },
        [&] { bar->startSeaBattle(client::StartSeaBattleRequest()); },
    };
    // In the same order as the starts, since one index picks the start and its matching stop.
    const std::function<void()> STOPS[] = {
        [&] { bar->stopLandBattle(client::StopLandBattleRequest()); },
        [&] { bar->stopRaidBattle(client::StopRaidBattleRequest()); },
        [&] { bar->stopSeaBattle(client::StopSeaBattleRequest()); },
    };
    for (size_t battle = 0; battle < 3; ++battle) {
        STARTS[battle]();
        // The slot is filled as soon as the start returns, before anything is drawn.
        ASSERT_NE(dynamic_cast<BattleTool*>(bar->getTool().get()), nullptr) << battle;
        // the tool is laid out and shown by the display's next pass
        settle();
        const auto cancel = boxOfText("Cancel");
        ASSERT_TRUE(cancel) << dump();
        click(*cancel);
        // The listener lives through all three battles, so the keys add up: 1, 2, then 3. A press
        // that posted twice would show here.
        EXPECT_EQ(listener.keys.size(), battle + 1) << dump();
        EXPECT_EQ(listener.keys, std::vector<PublisherKey>(battle + 1, bar.get())) << battle;
        STOPS[battle]();
        // Pressing Cancel is not what empties the slot in this check; the stop does, and without
        // waiting for the display.
        EXPECT_EQ(bar->getTool(), nullptr) << battle;
        settle();
        EXPECT_FALSE(shows("Cancel")) << battle;
    }
    EXPECT_TRUE(elsewhere.keys.empty());
}

TEST_F(ToolBarSlotTest, AStopTakesOutAnyTool)
{
    start();
    // Not a BattleTool and never started by a battle, so the stop cannot depend on the kind of
    // tool it finds.
    struct OtherTool : ToolBarTool {
        std::shared_ptr<ReActionLayout> layout = ReActionLayout::create();
        std::shared_ptr<ReActionLayout> getLayout() override { return layout; }
    };
    bar->setTool(std::make_shared<OtherTool>());
    bar->stopLandBattle(client::StopLandBattleRequest());
    EXPECT_EQ(bar->getTool(), nullptr);
}

TEST_F(ToolBarSlotTest, ToolsAndReportsStandInTheOrderTheyWerePutIn)
{
    start();
    bar->startCombat(combat(""));
    bar->startLandBattle(client::StartLandBattleRequest());
    settle();
    EXPECT_LT(topOf("2"), topOf("Cancel")) << "a report set first stands above the tool";

    // This copy keeps the old tool alive after the bar lets it go, which the count below relies
    // on.
    const auto firstTool = bar->getTool();
    bar->startSeaBattle(client::StartSeaBattleRequest());
    settle();
    EXPECT_NE(bar->getTool(), firstTool);
    // The one reference left is the test's own copy, so neither the bar nor anything else still
    // holds the tool.
    EXPECT_EQ(firstTool.use_count(), 1) << "the old tool went out of the slot";

    // Replacing takes the old report out and adds the new one behind the tool, which turns the
    // order of the first check around.
    bar->startCombat(combat(""));
    settle();
    EXPECT_LT(topOf("Cancel"), topOf("2")) << "a replaced report moves to the end";
}

// The layouts of the game window that a change of the slot costs, as the layer saw them.
size_t layoutsDuring(const std::function<void()>& changes)
{
    // The recorder is made before the changes run, so the count covers them alone.
    ui::testing::CallRecorder recorder;
    changes();
    return recorder.callsNamed("rethinkLayout").size();
}

// Several changes of the slot in one batch of views lay the window out as often as one change
// does: once, at the refresh that ends the batch (or the display's next pass), not at each one.
TEST_F(ToolBarSlotTest, ABatchOfChangesLaysTheWindowOutOnce)
{
    start();
    // Finishes the layouts left over from the start, which would otherwise be counted in the
    // baseline.
    settle();
    // Measures the cost of one change instead of assuming a number, as one pass may call
    // rethinkLayout more than once.
    const size_t one = layoutsDuring([&] {
        bar->startCombat(combat(""));
        settle();
    });
    // With a baseline of zero the comparisons below would hold even if nothing was ever laid out.
    ASSERT_GT(one, 0u);
    ui::testing::CallRecorder recorder;
    // The sea battle comes and goes within the batch, and the report from the baseline is
    // replaced. What remains is the report followed by the land battle's tool.
    bar->startSeaBattle(client::StartSeaBattleRequest());
    bar->stopSeaBattle(client::StopSeaBattleRequest());
    bar->startCombat(combat(""));
    bar->startLandBattle(client::StartLandBattleRequest());
    EXPECT_TRUE(recorder.callsNamed("rethinkLayout").empty()) << "no layout while the views are handled";
    window->reattach();
    EXPECT_EQ(recorder.callsNamed("rethinkLayout").size(), one) << "the refresh lays the window out";
    settle();
    // The recorder keeps counting from before the batch, so an unchanged total means the display's
    // pass added nothing.
    EXPECT_EQ(recorder.callsNamed("rethinkLayout").size(), one) << "and the display's pass not again";
    EXPECT_LT(topOf("2"), topOf("Cancel")) << dump();
    EXPECT_EQ(layoutsDuring([&] {
        bar->stopLandBattle(client::StopLandBattleRequest());
        bar->stopCombat(client::StopCombatRequest());
        settle();
    }), one) << "without a refresh, the display's pass lays it out";
    EXPECT_FALSE(shows("Cancel"));
}

TEST_F(ToolBarSlotTest, ClearingAnEmptySlotDoesNothingAtAll)
{
    start();
    ui::testing::CallRecorder recorder;
    bar->clearTool();
    bar->clearReport();
    EXPECT_TRUE(recorder.calls().empty()) << "no re-attach, no change of any gadget";
    bar->startCombat(combat(""));
    // Drops the calls made by the start, so what is recorded next comes from clearing a filled
    // slot. It shows that the recorder does see such a change.
    recorder.clear();
    bar->clearReport();
    EXPECT_FALSE(recorder.calls().empty());
}

TEST_F(ToolBarSlotTest, DestroyingTheBarTakesOutTheReportThenTheTool)
{
    start();
    bar->startLandBattle(client::StartLandBattleRequest());
    bar->startCombatMovement(combatMovement(30, 6));
    // The objects' addresses are noted while the tool and report still exist, as numbers to
    // compare with the tag values of the recorded calls.
    const uintptr_t tool = reinterpret_cast<uintptr_t>(bar->getTool()->getLayout()->getObject());
    const uintptr_t report = reinterpret_cast<uintptr_t>(bar->getReport()->getLayout()->getObject());
    // The root shares ownership of the bar. Unless it lets go first, the reset below would not
    // destroy the bar.
    root->remove(bar);
    // Made after the removal from the root, so that it records only what the bar's destruction
    // does.
    ui::testing::CallRecorder recorder;
    bar.reset();
    std::vector<uintptr_t> removed;
    for (const auto& call : recorder.calls())
        for (const auto& [tag, value] : call.tags)
            if (tag == ui::LAYOUT_RemoveChild && (value == tool || value == report))
                removed.push_back(value);
    // The tool was put in first and the report second, and they leave the other way round, each
    // exactly once.
    EXPECT_EQ(removed, (std::vector<uintptr_t>{report, tool}));
}

TEST_F(ToolBarSlotTest, EndActionSendsOnlyWhileTheClientAllowsIt)
{
    // Has to come before start, which connects to the server only if one is already there. The
    // script holds one request for two presses: the first press falls while the action is
    // disabled.
    serve({{"<Id>22</Id></Zel>", 22}});
    GuiInterface& gui = start();
    ToolBarController controller(gui);
    bar->setEndActionListener(&controller);
    gui.setEndActionEnabled(false);
    click(*boxOfText("End Action"));
    gui.setEndActionEnabled(true);
    click(*boxOfText("End Action"));
    // Ends the connection and drops the bar while the controller, its listener, still exists.
    EXPECT_EQ(serverResult(), 0);
}

} // namespace
