/*
 * Takes the marker move controller through its states (waiting, choosing a type, moving,
 * unloading) with a table of cases and a few separate tests. A case scripts the server's answers,
 * brings the controller to its starting state, performs an action and compares the requests sent
 * and the state reached. The answers needed to reach the starting state come first in the script.
 * Messages arrive under the map's key or the bar's key, and the current selection is kept in a
 * shared context that outlives the controller. Reading the recorded requests also clears them,
 * which separates the lead from the action.
 */
#include "MoveControlScreen.h"

#include "client/views/RemoveUnitRequest.h"
#include "gui/map/AbortMoveMessage.h"
#include "gui/map/ChangeMoveSizeMessage.h"
#include "gui/map/EndMoveMessage.h"
#include "gui/map/MoveAbortUnloadMessage.h"
#include "gui/map/MoveSizeHandle.h"
#include "gui/map/MoveStartMessage.h"
#include "gui/map/MoveStartUnloadMessage.h"
#include "gui/render/CursorSet.h"
#include "gui/tools/MarkerMoveChoosingType.h"
#include "gui/tools/MarkerMoveContext.h"
#include "gui/tools/MarkerMoveMoving.h"
#include "gui/tools/MarkerMoveUnloading.h"
#include "gui/tools/MarkerMoveWaiting.h"
#include "tests/gui/tools/ToolBarMoveViews.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using test::Answer;
using test::answer;
using test::begun;
using test::moveable;
using test::MoveControlScreen;
using Requests = std::vector<std::string>;

constexpr uint32_t M = 900;  // the move the server begins
constexpr uint32_t M2 = 902; // a finished move
constexpr uint32_t K = 700;  // a carried stack that may move
constexpr uint32_t K2 = 701;

std::string unit(uint32_t id) { return test::tag("UnitId", id); }
std::string move(uint32_t id) { return test::tag("UnitMoveId", id); }
std::string territory(uint32_t id) { return test::tag("TerritoryId", id); }
// The form in which the screen lists what was sent: the request number, a space and the body, so
// ending move 900 is number 3 and its UnitMoveId tag.
std::string request(uint32_t number, const std::string& body) { return std::to_string(number) + " " + body; }

const Answer OK_END = answer(3, true);
const Answer NO_END = answer(3, false);

// The state the controller is in, by its class.
char stateOf(const MarkerMoveController& controller)
{
    const MarkerMoveControllerState* state = &controller.getState();
    if (dynamic_cast<const MarkerMoveWaiting*>(state))
        return 'W';
    if (dynamic_cast<const MarkerMoveChoosingType*>(state))
        return 'C';
    if (dynamic_cast<const MarkerMoveMoving*>(state))
        return 'M';
    if (dynamic_cast<const MarkerMoveUnloading*>(state))
        return 'U';
    // An unknown class gives a question mark, which matches no row of the table, so a new state
    // fails the comparison instead of passing for another.
    return '?';
}

// The answers that take the controller from waiting to moving U as move M, with U chosen.
std::vector<Answer> toMoving(std::vector<Answer> then)
{
    // The first answer belongs to request 50, whether U may move, and the second to request 1,
    // which begins the move. U has no cargo here, so no type has to be chosen.
    std::vector<Answer> answers{moveable(true, true), begun(true, M)};
    answers.insert(answers.end(), then.begin(), then.end());
    return answers;
}

// The answer that takes the controller from waiting to choosing the move type for U carrying K.
std::vector<Answer> toChoosing(std::vector<Answer> then)
{
    // The difference from a direct move is the cargo stack K: a moveable stack with cargo makes
    // the controller ask for the type first, so no begin answer is included.
    std::vector<Answer> answers{moveable(true, true, {K})};
    answers.insert(answers.end(), then.begin(), then.end());
    return answers;
}

// A row of the state table. The answers cover the lead and the action together, while the requests
// and the state are those after the action.
struct Case {
    const char* name;
    std::vector<Answer> answers;
    // What leads to the state of the row; its requests are not the row's.
    std::function<void(MoveControlScreen&)> lead;
    std::function<void(MoveControlScreen&)> act;
    Requests requests;
    char state;
    std::function<void(MoveControlScreen&)> check = [](MoveControlScreen&) {};
};

void none(MoveControlScreen&) {}
void moving(MoveControlScreen& s)
{
    // Move M is put on the map by hand before the click that makes it current, so that the map can
    // later show a size handle for it.
    s.gameMap->addCombatMove(test::addCombatMove({.move = M}));
    s.clickMarker(test::U);
}
void choosing(MoveControlScreen& s)
{
    s.clickMarker(test::U);
    s.settle();
}
void unloading(MoveControlScreen& s)
{
    // Builds on the moving state, so the row's answers must come through toMoving; starting to
    // unload asks the server nothing.
    moving(s);
    s.postUnderBar<MoveStartUnloadMessage>();
}

// A name begins with the letter of the starting state and then gives the input. The request
// numbers that recur: 50 asks whether a unit may move, 1 begins a move, 3 ends it, 4 cancels it,
// 51 chooses a territory and 58 names a further unit.
const Case CASES[] = {
    {"W, marker U: moveable without cargo, then U again", {moveable(true, true), begun(true, M), OK_END}, none,
        [](MoveControlScreen& s) {
            s.clickMarker(test::U);
            EXPECT_EQ(stateOf(*s.controller), 'M');
            EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::MoveTo));
            EXPECT_EQ(MarkerMoveContext::instance().currentMove, UnitMoveId(M));
            // U is the chosen marker, so a second click on it ends the move with request 3.
            s.clickMarker(test::U);
        },
        {request(50, unit(test::U)), request(1, unit(test::U)), request(3, move(M))}, 'W',
        [](MoveControlScreen& s) { EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::MoveFrom)); }},
    {"W, marker U: moveable with one cargo stack; End Action", toChoosing({}), none,
        [](MoveControlScreen& s) {
            // The lead is empty and the action does the choosing itself, so request 50 counts
            // among the row's requests.
            choosing(s);
            EXPECT_TRUE(s.showsMoveTypeTool());
            for (const char* text : {"Move", "Unload", "Cancel"})
                EXPECT_TRUE(s.shows(text)) << text << s.dump();
            EXPECT_FALSE(s.core.gui->isEndActionEnabled());
            // End Action is off while the type is being chosen, so the press has no effect and the
            // state stays C.
            s.press("End Action");
        },
        {request(50, unit(test::U))}, 'C',
        [](MoveControlScreen& s) { EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::MoveFrom)); }},
    {"C, Unload", toChoosing({begun(true, M)}), choosing, [](MoveControlScreen& s) { s.press("Unload"); },
        {request(1, unit(K))}, 'M',
        [](MoveControlScreen& s) {
            // Unload with a single cargo stack begins a move of K, not of U, and ends in the
            // moving state; the unloading state is not used.
            EXPECT_FALSE(s.bar->getTool());
            EXPECT_TRUE(s.core.gui->isEndActionEnabled());
            EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::MoveTo));
        }},
    {"C, Move; then U is no end click", toChoosing({begun(true, M)}), choosing,
        [](MoveControlScreen& s) {
            s.press("Move");
            EXPECT_FALSE(s.bar->getTool());
            EXPECT_TRUE(s.core.gui->isEndActionEnabled());
            // Move from the tool leaves no chosen marker, so this click names U as a further unit
            // in request 58 and does not end the move.
            s.clickMarker(test::U);
        },
        {request(1, unit(test::U)), request(58, move(M) + unit(test::U) + test::tag("uint32", 1))}, 'M'},
    {"C with two cargo stacks, Unload", {moveable(true, true, {K, K2})}, choosing,
        [](MoveControlScreen& s) { s.press("Unload"); }, {}, 'C',
        [](MoveControlScreen& s) { EXPECT_TRUE(s.showsMoveTypeTool()); }},
    {"C, Move refused, then Cancel", toChoosing({begun(false, 0)}), choosing,
        [](MoveControlScreen& s) {
            s.press("Move");
            EXPECT_TRUE(s.showsMoveTypeTool()) << "a refusal changes nothing";
            EXPECT_FALSE(s.core.gui->isEndActionEnabled());
            // The tool is still usable after the refusal; Cancel then drops the choice without a
            // request, so the row lists request 1 alone.
            s.press("Cancel");
        },
        {request(1, unit(test::U))}, 'W',
        [](MoveControlScreen& s) {
            EXPECT_FALSE(s.bar->getTool());
            EXPECT_TRUE(s.core.gui->isEndActionEnabled());
            EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::MoveFrom));
            EXPECT_TRUE(MarkerMoveContext::instance().moveableUnits.empty());
        }},
    {"C, marker V", toChoosing({moveable(true, true), begun(true, 901)}), choosing,
        [](MoveControlScreen& s) { s.clickMarker(test::V); },
        {request(50, unit(test::V)), request(1, unit(test::V))}, 'M',
        [](MoveControlScreen& s) {
            EXPECT_FALSE(s.bar->getTool());
            EXPECT_TRUE(s.core.gui->isEndActionEnabled());
            EXPECT_EQ(MarkerMoveContext::instance().chosenMarker, UnitId(test::V));
        }},
    {"C, marker V refused", toChoosing({moveable(false, true)}), choosing,
        [](MoveControlScreen& s) { s.clickMarker(test::V); }, {request(50, unit(test::V))}, 'W',
        [](MoveControlScreen& s) { EXPECT_FALSE(s.bar->getTool()); }},
    {"W, marker U: not moveable, one cargo stack; then U", {moveable(true, false, {K}), begun(true, M)}, none,
        [](MoveControlScreen& s) {
            s.clickMarker(test::U);
            // With U itself unable to move and one stack in its cargo, the move begins for K at
            // once. U is not chosen, so the next click on it sends 58 and not 3.
            EXPECT_FALSE(MarkerMoveContext::instance().chosenMarker.has_value());
            s.clickMarker(test::U);
        },
        {request(50, unit(test::U)), request(1, unit(K)), request(58, move(M) + unit(test::U) + test::tag("uint32", 1))},
        'M'},
    {"W, marker U: not moveable, no cargo", {moveable(true, false)}, none,
        [](MoveControlScreen& s) { s.clickMarker(test::U); }, {request(50, unit(test::U))}, 'W'},
    {"W, marker U: not moveable, two cargo stacks", {moveable(true, false, {K, K2})}, none,
        [](MoveControlScreen& s) { s.clickMarker(test::U); }, {request(50, unit(test::U))}, 'W',
        [](MoveControlScreen&) { EXPECT_EQ(MarkerMoveContext::instance().moveableUnits.size(), 2u); }},
    {"W, finished move M2", {moveable(true, false, {K, K2}), answer(4, true)},
        [](MoveControlScreen& s) { s.clickMarker(test::U); },
        [](MoveControlScreen& s) { s.clickMove(s.madeMove(M2, true)); }, {request(4, move(M2))}, 'W',
        [](MoveControlScreen&) { EXPECT_TRUE(MarkerMoveContext::instance().moveableUnits.empty()); }},
    {"M, territory T, T again", toMoving({answer(52, true), OK_END}), moving,
        [](MoveControlScreen& s) {
            const Location at(123, 77);
            s.clickSpace(test::UK_LAND, at);
            ASSERT_TRUE(s.hasHandle());
            EXPECT_EQ(s.gameMap->getMoveLayer().getHandle()->getMoveId(), UnitMoveId(M));
            EXPECT_EQ(stateOf(*s.controller), 'M');
            // The territory is now the chosen space, so a second click on it ends the move.
            s.clickSpace(test::UK_LAND);
        },
        {request(51, move(M) + territory(test::UK_LAND)), request(3, move(M))}, 'W',
        [](MoveControlScreen& s) {
            EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::MoveFrom));
            EXPECT_FALSE(s.hasHandle());
        }},
    {"M, territory refused", toMoving({answer(52, false)}), moving,
        [](MoveControlScreen& s) { s.clickSpace(test::UK_LAND); }, {request(51, move(M) + territory(test::UK_LAND))}, 'M',
        [](MoveControlScreen& s) { EXPECT_FALSE(s.hasHandle()); }},
    {"M, territory T clears the chosen marker", toMoving({answer(52, true)}), moving,
        [](MoveControlScreen& s) {
            // Choosing a territory drops U as the chosen marker. The next click on U therefore
            // sends 58, where it would have ended the move before.
            s.clickSpace(test::UK_LAND);
            s.clickMarker(test::U);
        },
        {request(51, move(M) + territory(test::UK_LAND)), request(58, move(M) + unit(test::U) + test::tag("uint32", 1))},
        'M'},
    {"M, transport X refused, then U", toMoving({answer(49, false), answer(53, true), OK_END}), moving,
        [](MoveControlScreen& s) {
            // A transport is first tried with request 48, answered by 49. On a refusal the
            // controller tries request 52, and U stays the chosen marker, which is why clicking it
            // still ends the move.
            s.clickMarker(test::TRANSPORT);
            s.clickMarker(test::U);
        },
        {request(48, move(M) + unit(test::TRANSPORT)), request(52, move(M) + unit(test::TRANSPORT)), request(3, move(M))},
        'W'},
    {"M, transport X accepted, then X", toMoving({answer(49, true), OK_END}), moving,
        [](MoveControlScreen& s) {
            s.clickMarker(test::TRANSPORT);
            // An accepted 48 makes the transport the chosen marker, so its second click ends the
            // move and no 52 is sent.
            s.clickMarker(test::TRANSPORT);
        },
        {request(48, move(M) + unit(test::TRANSPORT)), request(3, move(M))}, 'W'},
    {"M, carrier, complexes, land units", toMoving({answer(49, true), answer(53, false), answer(53, false)}), moving,
        [](MoveControlScreen& s) {
            // The kind of unit picks the request: 48 for the carrier, 52 for the two complexes, 58
            // for V, the armour and the gun. The script holds three answers for six requests,
            // since it gives none to 58.
            for (const uint32_t x : {test::CARRIER, test::COMPLEX, test::NEW_COMPLEX, test::V, test::ARMOUR, test::AA_GUN})
                s.clickMarker(x);
        },
        {request(48, move(M) + unit(test::CARRIER)), request(52, move(M) + unit(test::COMPLEX)),
            request(52, move(M) + unit(test::NEW_COMPLEX)), request(58, move(M) + unit(test::V) + test::tag("uint32", 1)),
            request(58, move(M) + unit(test::ARMOUR) + test::tag("uint32", 1)),
            request(58, move(M) + unit(test::AA_GUN) + test::tag("uint32", 1))},
        'M',
        [](MoveControlScreen&) {
            EXPECT_EQ(MarkerMoveContext::instance().chosenMarker, UnitId(test::CARRIER))
                << "refused complexes leave the carrier chosen";
        }},
    {"M, fighter, bomber, battleship, submarine", toMoving({}), moving,
        [](MoveControlScreen& s) {
            for (const uint32_t x : {test::FIGHTER, test::BOMBER, test::BATTLESHIP, test::SUBMARINE})
                s.clickMarker(x);
        },
        {}, 'M'},
    {"M, moves without target, with target A, A again", toMoving({answer(50, true), OK_END}), moving,
        [](MoveControlScreen& s) {
            // A move without a target is ignored. With a target, move 903 goes out in request 49
            // and becomes the chosen one, so a second click on it ends the current move.
            s.clickMove(s.madeMove(M2, false));
            EXPECT_TRUE(s.newRequests().empty());
            MarkerMove& a = s.madeMove(M2 + 1, true);
            s.clickMove(a);
            EXPECT_EQ(stateOf(*s.controller), 'M');
            s.clickMove(a);
        },
        {request(49, move(M) + move(M2 + 1)), request(3, move(M))}, 'W'},
    {"M, handle left and right", toMoving({answer(73, true), answer(73, false)}), moving,
        [](MoveControlScreen& s) {
            // The answers are yes and then no; both requests go out with the sign of the change,
            // and the refusal does not end the moving state.
            s.postUnderMap<ChangeMoveSizeMessage>(1);
            s.postUnderMap<ChangeMoveSizeMessage>(-1);
        },
        {request(71, move(M) + test::tag("int32", 1)), request(71, move(M) + "<int32>-1</int32>")}, 'M'},
    {"M, End", toMoving({OK_END}), moving, [](MoveControlScreen& s) { s.postUnderBar<EndMoveMessage>(); },
        {request(3, move(M))}, 'W'},
    {"M, End refused", toMoving({NO_END}), moving, [](MoveControlScreen& s) { s.postUnderBar<EndMoveMessage>(); },
        {request(3, move(M))}, 'M'},
    {"M, Cancel", toMoving({answer(4, true)}), moving, [](MoveControlScreen& s) { s.postUnderBar<AbortMoveMessage>(); },
        {request(4, move(M))}, 'W'},
    {"M, Unload", toMoving({answer(52, true)}), moving,
        [](MoveControlScreen& s) {
            s.clickSpace(test::UK_LAND);
            EXPECT_TRUE(s.hasHandle());
            // Throws away request 51 from the click above, so the empty list of the row shows that
            // starting to unload sends nothing.
            s.newRequests();
            s.postUnderBar<MoveStartUnloadMessage>();
        },
        {}, 'U',
        [](MoveControlScreen& s) {
            EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::UnloadTo));
            EXPECT_FALSE(s.hasHandle());
        }},
    {"U, territory T", toMoving({answer(61, true), OK_END}), unloading,
        [](MoveControlScreen& s) { s.clickSpace(test::SEA); },
        {request(59, move(M) + territory(test::SEA)), request(3, move(M))}, 'W'},
    {"U, territory T, the end refused", toMoving({answer(61, true), NO_END}), unloading,
        [](MoveControlScreen& s) { s.clickSpace(test::SEA); },
        {request(59, move(M) + territory(test::SEA)), request(3, move(M))}, 'U'},
    {"U, territory T refused", toMoving({answer(61, false)}), unloading,
        [](MoveControlScreen& s) { s.clickSpace(test::SEA); }, {request(59, move(M) + territory(test::SEA))}, 'U'},
    {"U, End and Cancel", toMoving({NO_END, answer(4, true)}), unloading,
        [](MoveControlScreen& s) {
            s.postUnderBar<EndMoveMessage>();
            EXPECT_EQ(stateOf(*s.controller), 'U');
            s.postUnderBar<AbortMoveMessage>();
        },
        {request(3, move(M)), request(4, move(M))}, 'W'},
    {"U, Cancel Unload; the handle comes back with the next 51", toMoving({answer(52, true)}), unloading,
        [](MoveControlScreen& s) {
            s.postUnderBar<MoveAbortUnloadMessage>();
            EXPECT_EQ(stateOf(*s.controller), 'M');
            EXPECT_EQ(s.cursor(), s.cursorNumber(CursorSet::MoveTo));
            // Leaving the unloading state does not bring the handle back by itself; it takes a
            // newly accepted territory.
            EXPECT_FALSE(s.hasHandle());
            s.clickSpace(test::UK_LAND);
            EXPECT_TRUE(s.hasHandle());
        },
        {request(51, move(M) + territory(test::UK_LAND))}, 'M'},
};

class MarkerMoveStatesTest : public MoveControlScreen, public ::testing::WithParamInterface<Case> {};

TEST_P(MarkerMoveStatesTest, TheStateTable)
{
    const Case& c = GetParam();
    serveAnswers(c.answers);
    openWithController();
    c.lead(*this);
    settle();
    // Discards the requests made by the lead; without this they would be counted as the row's.
    newRequests();
    c.act(*this);
    settle();
    EXPECT_EQ(newRequests(), c.requests);
    EXPECT_EQ(stateOf(*controller), c.state);
    c.check(*this);
    EXPECT_EQ(finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkerMoveStatesTest, ::testing::ValuesIn(CASES),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts letters, digits and underscores in a parameter name, so "C, Unload"
        // becomes C__Unload. Two rows must not end up with the same name. The cast keeps negative
        // char values away from isalnum, whose behaviour is undefined for them.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

using MarkerMoveControllerTest = MoveControlScreen;

// Only the ten inputs under their own keys reach a state; End reaches it from either key, once.
TEST_F(MarkerMoveControllerTest, EachInputReachesTheStateOnlyUnderItsKey)
{
    // Two refusals keep the controller moving, so that End can be tried under both keys.
    serveAnswers(toMoving({NO_END, NO_END}));
    openWithController();
    moving(*this);
    newRequests();
    const Location at(5, 5);
    const GameSpaceChosenMessage space(&gameMap->getGameSpace(TerritoryId(test::UK_LAND)), &at);
    // A map message under the bar's key and two bar messages under the map's key: none may reach
    // the state.
    Messenger::instance().post(bar.get(), space);
    postUnderMap<AbortMoveMessage>();
    postUnderMap<MoveStartUnloadMessage>();
    EXPECT_TRUE(newRequests().empty());
    EXPECT_EQ(stateOf(*controller), 'M');
    postUnderMap<EndMoveMessage>();
    // A controller that heard the message twice would show two requests here.
    EXPECT_EQ(newRequests(), Requests{request(3, move(M))});
    postUnderBar<EndMoveMessage>();
    EXPECT_EQ(newRequests(), Requests{request(3, move(M))});
    EXPECT_EQ(finish(), 0);
}

// Destroyed while moving: the handle goes, nothing is sent, and no input reaches a state; the
// cursor and the context stay.
TEST_F(MarkerMoveControllerTest, ADestroyedControllerHearsNothingAndSendsNothing)
{
    serveAnswers(toMoving({answer(52, true)}));
    openWithController();
    moving(*this);
    clickSpace(test::UK_LAND);
    ASSERT_TRUE(hasHandle());
    newRequests();
    controller.reset();
    EXPECT_FALSE(hasHandle());
    EXPECT_EQ(cursor(), cursorNumber(CursorSet::MoveTo));
    EXPECT_EQ(MarkerMoveContext::instance().chosenSpace, TerritoryId(test::UK_LAND));
    clickMarker(test::V);
    clickSpace(test::GERMANY_LAND);
    clickMove(madeMove(M2, true));
    postUnderMap<ChangeMoveSizeMessage>(1);
    postUnderMap<EndMoveMessage>();
    postUnderBar<EndMoveMessage>();
    postUnderBar<AbortMoveMessage>();
    postUnderBar<MoveStartMessage>();
    postUnderBar<MoveStartUnloadMessage>();
    postUnderBar<MoveAbortUnloadMessage>();
    settle();
    EXPECT_TRUE(newRequests().empty());
    EXPECT_EQ(finish(), 0);
}

// A phase that ends while the move type is chosen takes the tool with it, and End Action is on.
TEST_F(MarkerMoveControllerTest, ADestroyedChoiceTakesItsToolOut)
{
    serveAnswers(toChoosing({}));
    openWithController();
    choosing(*this);
    ASSERT_TRUE(showsMoveTypeTool());
    controller.reset();
    EXPECT_FALSE(bar->getTool());
    // End Action was switched off while the choice was open; the destructor has to restore it or
    // it would stay off.
    EXPECT_TRUE(core.gui->isEndActionEnabled());
    EXPECT_EQ(finish(), 0);
}

// The chosen stack is gone before "Move": its id goes to the server, which decides.
TEST_F(MarkerMoveControllerTest, MoveForAChosenStackThatIsGoneSendsItsId)
{
    serveAnswers(toChoosing({begun(false, 0)}));
    openWithController();
    choosing(*this);
    // The unit leaves the map while the tool is open, so the controller holds an id with no stack
    // behind it.
    gameMap->removeUnit(readBody<client::RemoveUnitRequest>(105, unit(test::U)));
    newRequests();
    press("Move");
    EXPECT_EQ(newRequests(), Requests{request(1, unit(test::U))});
    EXPECT_EQ(stateOf(*controller), 'C');
    EXPECT_EQ(finish(), 0);
}

// Retired, the controller hears nothing more and its states send nothing more.
TEST_F(MarkerMoveControllerTest, ARetiredControllerSendsNothing)
{
    serveAnswers(toMoving({}));
    openWithController();
    moving(*this);
    newRequests();
    // Unlike a reset, this leaves the object alive, so what is tested is that it stops listening
    // by itself.
    controller->retire();
    clickSpace(test::UK_LAND);
    postUnderBar<EndMoveMessage>();
    EXPECT_TRUE(newRequests().empty());
    EXPECT_FALSE(hasHandle());
    EXPECT_EQ(finish(), 0);
}

} // namespace
