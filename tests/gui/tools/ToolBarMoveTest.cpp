/*
 * Drives the slot in the bar that holds the tool for the current move. Add views put a combat or
 * non-combat tool there, update views refresh it or take it out when the move is closed, and
 * remove views take it out; the move's number and kind decide whether a view concerns the tool
 * shown. Button presses go the other way: they are posted as messages under the bar's address and
 * leave the tool as it is, so a subscriber has to act on them. Results are read from the tool's
 * children and from the texts in the window's dump.
 */
#include "ToolBarMoveViews.h"
#include "ToolBarScreen.h"

#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/texts/Messenger.h"
#include "gui/map/AbortMoveMessage.h"
#include "gui/map/EndMoveMessage.h"
#include "gui/map/MoveAbortUnloadMessage.h"
#include "gui/map/MoveStartMessage.h"
#include "gui/map/MoveStartUnloadMessage.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/RenderArea.h"
#include "gui/tools/BattleTool.h"
#include "gui/tools/CargoUnit.h"
#include "gui/tools/CargoUnitViewer.h"
#include "gui/tools/CombatMoveTool.h"
#include "gui/tools/MoveTypeTool.h"
#include "gui/tools/NonCombatMoveTool.h"
#include "gui/app/ToolBarController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test::MoveFields;

// cargoUnit() takes type, nation and count, so these are two stacks of one unit each, and the
// cargo row shows "1" twice.
const std::string ONE_INFANTRY_ONE_ARMOUR =
    "<CargoList>" + test::cargoUnit(1, 1, 1) + test::cargoUnit(2, 1, 1) + "</CargoList>";

// The names of the messages posted under one key, in order; a hook runs inside each post.
class MoveMessages {
public:
    explicit MoveMessages(const void* key)
        : m_key(key)
    {
        auto& messenger = Messenger::instance();
        // One subscription for each message type, all under the same key. The messenger is given
        // this object's address, so the recorder must not move while it lives.
        messenger.subscribe(m_key, MessengerSubscription(this, &MoveMessages::ended));
        messenger.subscribe(m_key, MessengerSubscription(this, &MoveMessages::aborted));
        messenger.subscribe(m_key, MessengerSubscription(this, &MoveMessages::unloading));
        messenger.subscribe(m_key, MessengerSubscription(this, &MoveMessages::unloadAborted));
        messenger.subscribe(m_key, MessengerSubscription(this, &MoveMessages::started));
    }
    ~MoveMessages()
    {
        auto& messenger = Messenger::instance();
        // Has to mirror the constructor line by line; a subscription left behind would still point
        // to this object after its end.
        messenger.unsubscribe(m_key, MessengerSubscription(this, &MoveMessages::ended));
        messenger.unsubscribe(m_key, MessengerSubscription(this, &MoveMessages::aborted));
        messenger.unsubscribe(m_key, MessengerSubscription(this, &MoveMessages::unloading));
        messenger.unsubscribe(m_key, MessengerSubscription(this, &MoveMessages::unloadAborted));
        messenger.unsubscribe(m_key, MessengerSubscription(this, &MoveMessages::started));
    }
    void ended(const EndMoveMessage&, PublisherKey) { note("EndMove"); }
    void aborted(const AbortMoveMessage&, PublisherKey) { note("AbortMove"); }
    void unloading(const MoveStartUnloadMessage&, PublisherKey) { note("MoveStartUnload"); }
    void unloadAborted(const MoveAbortUnloadMessage&, PublisherKey) { note("MoveAbortUnload"); }
    void started(const MoveStartMessage&, PublisherKey) { note("MoveStart"); }

    std::vector<std::string> names;
    std::function<void()> hook;

private:
    void note(const char* name)
    {
        // The name is recorded before the hook runs, so it is kept even when the hook removes the
        // tool that is posting. An unset hook is skipped, since calling an empty std::function
        // throws.
        names.emplace_back(name);
        if (hook)
            hook();
    }

    const void* m_key;
};

class ToolBarMoveTest : public test::ToolBarScreen {
protected:
    // The tool's children by kind, top to bottom.
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> result;
        // Needs a tool in the slot, as getTool() is followed without a check. A child of an
        // unknown class yields "?" instead of being skipped, so an unexpected extra child fails
        // the comparison.
        for (const auto& child : bar->getTool()->getLayout()->getChildren()) {
            if (dynamic_cast<ReActionBitMap*>(child.get()))
                result.emplace_back("picture");
            else if (dynamic_cast<CargoUnitViewer*>(child.get()))
                result.emplace_back("cargo");
            else if (dynamic_cast<ReActionField*>(child.get()))
                result.emplace_back("field");
            else if (dynamic_cast<ReActionButton*>(child.get()))
                result.emplace_back("button");
            else
                result.emplace_back("?");
        }
        return result;
    }
    // The texts the window shows between the phase ("P") and End Action, top to bottom: the slot.
    // The cargo pictures show none.
    std::vector<std::string> slotTexts() const
    {
        // The regex iterators point into this string, so it has to be a named local that outlives
        // the loop, not the temporary from dump().
        const std::string text = dump();
        const std::regex shown(" text=\"([^\"]*)\"");
        std::vector<std::string> all;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), shown); it != std::sregex_iterator(); ++it)
            if ((*it)[1].length() > 0)
                all.push_back((*it)[1]);
        // open() sets the phase to "P" to give this search its start. The result leaves out both
        // end marks: from N, P, Size:, 3, End, End Action it keeps Size:, 3, End. If "P" is not
        // found, all texts are returned, so that a failed comparison shows them.
        const auto from = std::find(all.begin(), all.end(), "P");
        const auto to = std::find(from, all.end(), "End Action");
        return from == all.end() ? all : std::vector<std::string>(from + 1, to);
    }
    CargoUnitViewer* cargo() const
    {
        // Returns the first cargo row, or null for a tool without one. The tool owns the row, so
        // the pointer is good only while that tool stays in the slot.
        for (const auto& child : bar->getTool()->getLayout()->getChildren())
            if (auto* viewer = dynamic_cast<CargoUnitViewer*>(child.get()))
                return viewer;
        return nullptr;
    }
    // The counts of the cargo row's entries, left to right.
    std::vector<std::string> cargoCounts() const
    {
        std::vector<std::string> texts = slotTexts();
        // Two steps on from "Range:" skip the label and its value. Size:, 2, Range:, 2, 1, 1,
        // Unload gives 1, 1, and an empty row gives an empty list. If the label is missing, the
        // distance is below 2 and the whole slot is returned for the failure text.
        const auto range = std::find(texts.begin(), texts.end(), "Range:");
        const auto to = std::find(range, texts.end(), "Unload");
        return to - range < 2 ? texts : std::vector<std::string>(range + 2, to);
    }
    void open()
    {
        start();
        bar->setNationText("N");
        bar->setPhaseText("P");
        settle();
    }
    // The button must be in view, because the box is used without a check; a caller settles the
    // window after putting a tool in.
    void press(const std::string& text) { click(*boxOfText(text)); }
};

TEST_F(ToolBarMoveTest, TheToolShowsItsChildrenTopToBottom)
{
    open();
    const struct {
        const char* what;
        std::function<void()> show;
        std::vector<std::string> kinds;
        std::vector<std::string> texts;
    } CASES[] = {
        {"combat, infantry", [&] { bar->addCombatMove(test::addCombatMove({.size = 3})); },
            {"picture", "field", "field", "button", "button"}, {"Size:", "3", "Range:", "1", "End", "Cancel"}},
        {"combat, transport with infantry and armour",
            [&] { bar->addCombatMove(test::addCombatMove({.type = 10, .movesAllowed = 2, .cargo = ONE_INFANTRY_ONE_ARMOUR})); },
            {"picture", "field", "field", "cargo", "button", "button", "button", "button"},
            {"Size:", "2", "Range:", "2", "1", "1", "Unload", "Cancel Unload", "End", "Cancel"}},
        {"combat, transport with an empty list",
            [&] { bar->addCombatMove(test::addCombatMove({.type = 10, .cargo = "<CargoList/>"})); },
            {"picture", "field", "field", "cargo", "button", "button", "button", "button"},
            {"Size:", "2", "Range:", "1", "Unload", "Cancel Unload", "End", "Cancel"}},
        {"non-combat, flag clear, a transport", [&] { bar->addNonCombatMove(test::addNonCombatMove({.type = 10}, false)); },
            {"picture", "field", "field", "button", "button"}, {"Size:", "2", "Range:", "1", "End", "Cancel"}},
        {"non-combat, flag set, infantry", [&] { bar->addNonCombatMove(test::addNonCombatMove({}, true)); },
            {"picture", "field", "field", "cargo", "button", "button", "button", "button"},
            {"Size:", "2", "Range:", "1", "Unload", "Cancel Unload", "End", "Cancel"}},
    };
    // The slot is not cleared between rows: each add view replaces the tool of the row before. In
    // the non-combat rows the flag, not the unit type, decides on the cargo row and its two
    // buttons: a transport without it has none, infantry with it has them.
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        c.show();
        settle();
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(slotTexts(), c.texts) << dump();
    }
}

// The empty row keeps the height of one entry: the sample of German infantry with 99.
TEST_F(ToolBarMoveTest, AnEmptyCargoRowIsOneEntryHigh)
{
    open();
    bar->addCombatMove(test::addCombatMove({.type = 10, .cargo = "<CargoList/>"}));
    settle();
    // Measured while the row is empty, then compared both with the size the row reports for one
    // entry and with the height after a stack of 99 has come in.
    const uint32_t empty = cargo()->getRenderArea().getSize().height;
    EXPECT_EQ(empty, cargo()->getOneRowSize().height);
    bar->addCombatMove(test::addCombatMove({.type = 10, .cargo = "<CargoList>" + test::cargoUnit(1, 1, 99) + "</CargoList>"}));
    settle();
    EXPECT_EQ(cargo()->getRenderArea().getSize().height, empty) << dump();
}

TEST_F(ToolBarMoveTest, TheCargoRowShowsEachStackInTheOrderAdded)
{
    open();
    // This row belongs to no tool or window, so its children can be checked without drawing.
    const auto row = CargoUnitViewer::create(*core.gui);
    row->clear();
    EXPECT_TRUE(row->getChildren().empty());
    row->addCargo(UnitType::INFANTRY, NationId::GERMANY, 2);
    row->addCargo(UnitType::INFANTRY, NationId::GERMANY, 0);
    // The largest 32-bit unsigned value: it must come out as 4294967295 and not as a negative
    // number.
    row->addCargo(UnitType::ARMOR, NationId::GERMANY, 4294967295u);
    const auto before = row->getChildren();
    ASSERT_EQ(before.size(), 3u) << "two stacks of one type and nation are two entries";
    // The size is taken with a sample entry that must not remain, hence the comparison with the
    // children copied before the call.
    const Size size = row->getOneRowSize();
    EXPECT_GT(size.height, 0u);
    EXPECT_EQ(row->getChildren(), before) << "the sample went again";
    row->clear();
    EXPECT_TRUE(row->getChildren().empty());

    // The same three stacks now come through a view. The stack of 0 keeps its entry, and the two
    // stacks of type 1 are not added up.
    bar->addCombatMove(test::addCombatMove({.type = 10,
        .cargo = "<CargoList>" + test::cargoUnit(1, 1, 2) + test::cargoUnit(1, 1, 0) + test::cargoUnit(2, 1, 4294967295u)
            + "</CargoList>"}));
    settle();
    EXPECT_EQ(cargoCounts(), (std::vector<std::string>{"2", "0", "4294967295"})) << dump();
    for (const auto& entry : cargo()->getChildren()) {
        const auto* unit = dynamic_cast<CargoUnit*>(entry.get());
        ASSERT_TRUE(unit);
        ASSERT_EQ(unit->getChildren().size(), 2u) << "a picture over a count";
    }
}

TEST_F(ToolBarMoveTest, AddViewsOfOpenMovesReplaceTheTool)
{
    open();
    bar->addCombatMove(test::addCombatMove({.closed = true}));
    EXPECT_EQ(bar->getTool(), nullptr) << "a closed move gets no tool";
    bar->startLandBattle(client::StartLandBattleRequest());
    const auto battle = bar->getTool();
    // A closed move of the other kind must not disturb the slot either: the battle tool stays,
    // where an open move would have replaced it.
    bar->addNonCombatMove(test::addNonCombatMove({.closed = true}, false));
    EXPECT_EQ(bar->getTool(), battle);
    bar->addCombatMove(test::addCombatMove({.move = 1}));
    const auto first = bar->getTool();
    bar->addCombatMove(test::addCombatMove({.move = 2}));
    auto* second = dynamic_cast<CombatMoveTool*>(bar->getTool().get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getUnitMoveId().value(), 2u);
    // The local pointer is then the last owner; a count above 1 would mean that the bar or its
    // layout still held the replaced tool.
    EXPECT_EQ(first.use_count(), 1) << "the old tool left the slot";
}

TEST_F(ToolBarMoveTest, UpdatesOfTheShownMoveRefreshSizeRangeAndCargo)
{
    open();
    const struct {
        uint32_t steps;
        const char* range;
    } STEPS[] = {{1, "2"}, {3, "0"}, {5, "0"}};
    for (const bool combat : {true, false}) {
        SCOPED_TRACE(combat ? "combat" : "non-combat");
        for (const auto& s : STEPS) {
            if (combat) {
                // A fresh tool for each row, so that no row profits from the numbers the one
                // before has set.
                bar->addCombatMove(test::addCombatMove({.movesAllowed = 3}));
                bar->updateCombatMove(test::updateCombatMove({.size = 7, .movesAllowed = 3, .steps = s.steps}));
            } else {
                bar->addNonCombatMove(test::addNonCombatMove({.movesAllowed = 3}, false));
                bar->updateNonCombatMove(test::updateNonCombatMove({.size = 7, .movesAllowed = 3, .steps = s.steps}));
            }
            settle();
            EXPECT_EQ(slotTexts(), (std::vector<std::string>{"Size:", "7", "Range:", s.range, "End", "Cancel"}))
                << s.steps;
        }
    }

    bar->addCombatMove(test::addCombatMove({.type = 10, .cargo = ONE_INFANTRY_ONE_ARMOUR}));
    // The update carries two lists. The laded stack of 2 is shown and the unladed stack of 5 is
    // not.
    bar->updateCombatMove(test::updateCombatMove({.type = 10,
        .cargo = "<LadedCargoList>" + test::cargoUnit(1, 1, 2) + "</LadedCargoList><UnladedCargoList>"
            + test::cargoUnit(2, 1, 5) + "</UnladedCargoList>"}));
    settle();
    EXPECT_EQ(cargoCounts(), std::vector<std::string>{"2"}) << "the laded units only";
    bar->addNonCombatMove(test::addNonCombatMove({.type = 10, .cargo = ONE_INFANTRY_ONE_ARMOUR}, true));
    bar->updateNonCombatMove(test::updateNonCombatMove({.type = 10, .cargo = "<CargoList>" + test::cargoUnit(2, 1, 3) + "</CargoList>"}));
    // Two updates come without a settle between them. The second replaces the entries of the
    // first, so 4 is shown and not 3 followed by 4.
    bar->updateNonCombatMove(test::updateNonCombatMove({.type = 10, .cargo = "<CargoList>" + test::cargoUnit(1, 1, 4) + "</CargoList>"}));
    settle();
    EXPECT_EQ(cargoCounts(), std::vector<std::string>{"4"}) << "only the last update's entries";
}

TEST_F(ToolBarMoveTest, ViewsOfAnotherMoveOrKindLeaveTheSlot)
{
    open();
    bar->addCombatMove(test::addCombatMove({.move = 5, .size = 3}));
    const auto tool = bar->getTool();
    // The first view has the right number but the wrong kind, the others the wrong number. The
    // updates carry size 9, so one applied by mistake would show in place of the 3.
    const std::function<void()> OTHERS[] = {
        [&] { bar->updateNonCombatMove(test::updateNonCombatMove({.move = 5, .size = 9, .closed = true})); },
        [&] { bar->updateCombatMove(test::updateCombatMove({.move = 6, .size = 9})); },
        [&] { bar->updateCombatMove(test::updateCombatMove({.move = 6, .size = 9, .closed = true})); },
        [&] { bar->removeUnitMove(test::removeUnitMove(6)); },
    };
    for (const auto& other : OTHERS) {
        other();
        settle();
        EXPECT_EQ(bar->getTool(), tool);
        EXPECT_EQ(slotTexts(), (std::vector<std::string>{"Size:", "3", "Range:", "1", "End", "Cancel"}));
    }
    // With a battle tool in the slot, even the number of the earlier move matches nothing, and
    // neither a closed update nor a removal may empty the slot.
    bar->startLandBattle(client::StartLandBattleRequest());
    const auto battle = bar->getTool();
    bar->updateCombatMove(test::updateCombatMove({.move = 5, .closed = true}));
    bar->removeUnitMove(test::removeUnitMove(5));
    EXPECT_EQ(bar->getTool(), battle) << "a tool of another kind stays";
}

TEST_F(ToolBarMoveTest, AClosedUpdateOrARemovalTakesOutTheToolOfEitherKind)
{
    open();
    bar->startCombatMovement(readBody<client::StartCombatMovementRequest>(126, "<uint32>30</uint32><uint32>6</uint32>"));
    // Kept to show that the end of a move clears the tool and leaves the report as the same
    // object.
    const auto report = bar->getReport();
    const std::function<void()> ENDS[] = {
        [&] {
            bar->addCombatMove(test::addCombatMove({.move = 5}));
            bar->updateCombatMove(test::updateCombatMove({.move = 5, .closed = true}));
        },
        [&] {
            bar->addNonCombatMove(test::addNonCombatMove({.move = 5}, false));
            bar->updateNonCombatMove(test::updateNonCombatMove({.move = 5, .closed = true}));
        },
        [&] {
            bar->addCombatMove(test::addCombatMove({.move = 5}));
            bar->removeUnitMove(test::removeUnitMove(5));
        },
        [&] {
            bar->addNonCombatMove(test::addNonCombatMove({.move = 5}, true));
            bar->removeUnitMove(test::removeUnitMove(5));
        },
    };
    for (size_t end = 0; end < std::size(ENDS); ++end) {
        ENDS[end]();
        settle();
        EXPECT_EQ(bar->getTool(), nullptr) << end;
        EXPECT_EQ(bar->getReport(), report) << end;
        // boxOfText() compares the whole text: End Action is still in the bar and must not count
        // as a match for "End".
        EXPECT_FALSE(boxOfText("End")) << end;
    }
}

TEST_F(ToolBarMoveTest, EachButtonPostsItsMessageUnderTheBarsKey)
{
    open();
    MoveMessages messages(bar.get());
    // A second recorder under another key, which must stay empty: it shows that the messages go
    // out under the bar's key and not under the window's as well.
    MoveMessages elsewhere(window);
    bar->addCombatMove(test::addCombatMove({.type = 10}));
    settle();
    // Unload is pressed twice in a row to show that the tool does not remember the first press:
    // both are posted.
    for (const char* button : {"End", "Cancel", "Unload", "Unload", "Cancel Unload"})
        press(button);
    EXPECT_EQ(messages.names,
        (std::vector<std::string>{"EndMove", "AbortMove", "MoveStartUnload", "MoveStartUnload", "MoveAbortUnload"}));
    EXPECT_TRUE(elsewhere.names.empty());
    EXPECT_NE(bar->getTool(), nullptr) << "a press changes nothing in the tool";
}

// Served with no request at all: a press sends none.
TEST_F(ToolBarMoveTest, APressSendsNoRequest)
{
    serve({});
    open();
    bar->addNonCombatMove(test::addNonCombatMove({.type = 10}, true));
    settle();
    for (const char* button : {"End", "Cancel", "Unload", "Cancel Unload"})
        press(button);
    EXPECT_EQ(serverResult(), 0);
}

// The subscriber takes the tool out inside the post of its own press, as the move controller
// does when the server accepts.
TEST_F(ToolBarMoveTest, ASubscriberMayDropTheToolDuringThePress)
{
    open();
    MoveMessages messages(bar.get());
    // The hook runs while the tool is still inside its own button handler, so the tool loses its
    // place in the slot before the handler has returned.
    messages.hook = [&] { bar->clearTool(); };
    for (const char* button : {"End", "Cancel", "Unload", "Cancel Unload"}) {
        // The hook took out the last tool, so each button needs a new one.
        bar->addCombatMove(test::addCombatMove({.type = 10}));
        settle();
        press(button);
        EXPECT_EQ(bar->getTool(), nullptr) << button;
    }
    GuiInterface& gui = *core.gui;
    for (const char* button : {"Move", "Unload", "Cancel"}) {
        bar->setTool(std::make_shared<MoveTypeTool>(gui, *bar));
        settle();
        press(button);
        EXPECT_EQ(bar->getTool(), nullptr) << button;
    }
    // Four presses on move tools and three on the type tool: a press that dropped its tool without
    // a message, or posted twice, would change the total.
    EXPECT_EQ(messages.names.size(), 7u);
}

TEST_F(ToolBarMoveTest, UnknownCommandNumbersPostNothing)
{
    open();
    GuiInterface& gui = *core.gui;
    MoveMessages messages(bar.get());
    const std::shared_ptr<ActionListener> LISTENERS[] = {
        std::make_shared<CombatMoveTool>(gui, *bar, UnitMoveId(1), 1, UnitType::TRANSPORT, NationId::GERMANY),
        std::make_shared<NonCombatMoveTool>(gui, *bar, UnitMoveId(1), 1, UnitType::INFANTRY, NationId::GERMANY, true),
        std::make_shared<MoveTypeTool>(gui, *bar),
    };
    for (const auto& listener : LISTENERS) {
        // The commands are handed straight to the listeners, without a window or a press, as no
        // button on show would send them. A tool has to ignore a number it does not know instead
        // of falling back on one of its messages.
        for (const int32_t command : {0, 5, -1}) {
            auto button = ReActionButton::create("x");
            button->setCommand(command);
            // The event refers to the loose button by address, so the button has to live until
            // actionPerformed() has returned.
            ActionEvent event(button.get());
            listener->actionPerformed(event);
        }
    }
    EXPECT_TRUE(messages.names.empty());
}

TEST_F(ToolBarMoveTest, TheMoveTypeToolPostsItsChoiceAndHoldsEndActionOff)
{
    // The script has room for one End Action request, although the button is pressed twice; the
    // press made while the tool is in the slot must not reach the server.
    serve({{"<Id>22</Id></Zel>", 22}});
    GuiInterface& gui = start();
    ToolBarController controller(gui);
    // The bar gets the address of a local, which has to outlive the End Action presses below.
    bar->setEndActionListener(&controller);
    MoveMessages messages(bar.get());
    bar->setTool(std::make_shared<MoveTypeTool>(gui, *bar));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"button", "button", "button"}));
    for (const char* button : {"Move", "Unload", "Cancel"})
        press(button);
    EXPECT_EQ(messages.names, (std::vector<std::string>{"MoveStart", "MoveStartUnload", "AbortMove"}));
    press("End Action");
    EXPECT_FALSE(gui.isEndActionEnabled());
    // Taking the tool out is what enables End Action again; the three choices made before did not.
    bar->clearTool();
    EXPECT_TRUE(gui.isEndActionEnabled());
    settle();
    press("End Action");
    EXPECT_EQ(serverResult(), 0) << "one request 22, after the tool went";
}

} // namespace

// The bar's separators as the dump shows them, and the bar's own box: the window's root, the
// map's stand-in and the bar are its first three layouts.
struct BarShape {
    // Width and height as in "120x2"; the position is left out.
    std::vector<std::string> separators;
    // Position and size together, as in "500,0 140x400", so that a comparison notices a shift as
    // well as a change of width. Empty if the dump has fewer than three layouts.
    std::string bar;
};

BarShape barShape(const std::string& dump)
{
    BarShape shape;
    const std::regex bevel("image bevel\\.image (-?\\d+),(-?\\d+) (\\d+)x(\\d+)");
    const std::regex layout("gadget layout\\.gadget id=\\d+ (-?\\d+,-?\\d+ \\d+x\\d+)");
    std::istringstream lines(dump);
    int layouts = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // The counter stands behind the match in the condition, so it rises on layout lines alone
        // and the third of them gives the box. The match refers to the characters of the current
        // line, so its parts are copied out before the next line is read.
        if (std::regex_search(line, m, bevel))
            shape.separators.push_back(m[3].str() + "x" + m[4].str());
        else if (std::regex_search(line, m, layout) && ++layouts == 3)
            shape.bar = m[1];
    }
    return shape;
}

TEST_F(ToolBarMoveTest, TheSeparatorsRuleTheBarWhichKeepsItsWidthThroughAMoveTool)
{
    open();
    const BarShape before = barShape(dump());
    ASSERT_EQ(before.separators.size(), 3u) << dump();
    // From "500,0 140x400" this takes "140x400", and the next line takes the width, "140".
    const std::string size = before.bar.substr(before.bar.find(' ') + 1);
    const std::string across = size.substr(0, size.find('x'));
    // The part from the x onwards is the height, so "120x2" gives "x2".
    for (const std::string& separator : before.separators)
        EXPECT_EQ(separator.substr(separator.find('x')), "x2") << "a rule two pixels high: " << dump();
    EXPECT_GT(std::stoi(before.separators[0]), std::stoi(across) / 2) << "across the bar's column";

    // A transport with two stacks brings the cargo row and all four buttons, which makes the tool
    // a demanding test of the bar's width.
    bar->addCombatMove(test::addCombatMove({.move = 5, .type = 10, .size = 2, .movesAllowed = 2,
        .cargo = "<CargoList>" + test::cargoUnit(1, 1, 1) + test::cargoUnit(2, 1, 1) + "</CargoList>"}));
    settle();
    EXPECT_EQ(barShape(dump()).bar, before.bar) << "the move tool fits the bar: " << dump();
    bar->removeUnitMove(test::removeUnitMove(5));
    settle();
    EXPECT_EQ(barShape(dump()).bar, before.bar) << "and the bar keeps its box after it: " << dump();
    // The rules must come back in the same number, order and size once the tool is gone.
    EXPECT_EQ(barShape(dump()).separators, before.separators);
}
