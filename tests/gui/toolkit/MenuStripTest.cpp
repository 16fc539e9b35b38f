/*
 * Checks that a menu strip builds linked titles and items, gives out a handle for each item, and
 * keeps the strip shown in a window consistent while it changes. The first tests use a strip
 * without a window and look at links, failures, ids and the listener. The fixture then opens a
 * headless window, attaches the strip, and carries picks from the window's input through the item
 * handles to the listener. A call recorder shows which menu calls were made and in what order, and
 * a fault plan makes chosen calls fail.
 */
#include "gui/toolkit/MenuStrip.h"

#include "gui/toolkit/MenuListener.h"
#include "gui/toolkit/MenuStripItem.h"
#include "gui/toolkit/invalid_menu.h"

#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

namespace {

using Names = std::vector<std::string>;

// The calls that take a strip off a window, put it back or lay it out, in order.
Names stripCalls(const CallRecorder& recorder)
{
    // Other recorded calls, such as createMenusA, are dropped, so a test can compare the whole
    // sequence exactly.
    static const Names wanted = {"clearMenuStrip", "resetMenuStrip", "setMenuStrip", "layoutMenusA"};
    Names seen;
    for (const std::string& name : recorder.names())
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end())
            seen.push_back(name);
    return seen;
}

std::string labelOf(const ui::MenuItem* item)
{
    // A separator has a null label here, and a std::string must not be built from a null pointer.
    return item->Label ? item->Label : "(bar)";
}

// The labels of a title's items, a separator as "(bar)".
Names itemLabels(const ui::Menu* menu)
{
    Names labels;
    for (const ui::MenuItem* item = menu->FirstItem; item; item = item->NextItem)
        labels.push_back(labelOf(item));
    return labels;
}

ui::MenuItem* nthItem(const MenuStrip& strip, uint16_t menu, uint16_t item)
{
    // Both positions count from 0, and separators take a position too: after New and a separator,
    // Open is item 2.
    return ui::itemAddress(strip.getMenu(), ui::FULLMENUNUM(menu, item, ui::NOSUB));
}

bool isEnabled(const ui::MenuItem* item)
{
    return (item->Flags & ui::ITEMENABLED) != 0;
}

TEST(MenuStripTest, AnItemOrSeparatorBeforeAnyTitleIsInvalidAndLeavesTheStripEmpty)
{
    const std::vector<std::pair<const char*, std::function<void(MenuStrip&)>>> additions = {
        {"an item", [](MenuStrip& strip) { strip.addItem("New"); }},
        {"an item with a key", [](MenuStrip& strip) { strip.addItem("New", "N"); }},
        {"a separator", [](MenuStrip& strip) { strip.addSeparator(); }},
    };
    for (const auto& [name, add] : additions) {
        SCOPED_TRACE(name);
        // A fresh strip for each addition, so one refusal cannot influence the next.
        MenuStrip strip;
        CallRecorder recorder;
        EXPECT_THROW(add(strip), invalid_menu);
        EXPECT_EQ(strip.getMenu(), nullptr);
        // The refusal comes before anything is allocated, so there is nothing to undo.
        EXPECT_TRUE(recorder.callsNamed("createMenusA").empty());
    }
}

TEST(MenuStripTest, TitlesItemsAndSeparatorsAreLinkedInTheOrderAdded)
{
    MenuStrip strip;
    strip.addMenu("Game");
    // With the separator first, Open lands at position 1, which the lookups below depend on.
    strip.addSeparator();
    MenuStripItem* open = strip.addItem("Open", "O");
    strip.addMenu("Help");
    MenuStripItem* about = strip.addItem("About");

    ui::Menu* game = strip.getMenu();
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->MenuName, "Game");
    EXPECT_EQ(itemLabels(game), (Names{"(bar)", "Open"}));
    ASSERT_NE(game->NextMenu, nullptr);
    EXPECT_STREQ(game->NextMenu->MenuName, "Help");
    EXPECT_EQ(itemLabels(game->NextMenu), Names{"About"});
    EXPECT_EQ(game->NextMenu->NextMenu, nullptr);

    // Each item's user data is its handle; the separator has none.
    EXPECT_EQ(ui::menuItemUserData(nthItem(strip, 0, 0)), nullptr);
    EXPECT_EQ(ui::menuItemUserData(nthItem(strip, 0, 1)), open);
    EXPECT_EQ(ui::menuItemUserData(nthItem(strip, 1, 0)), about);

    // Items start enabled with id 0; the key's first letter is the command key.
    EXPECT_EQ(open->getId(), 0);
    EXPECT_TRUE(isEnabled(nthItem(strip, 0, 1)));
    EXPECT_TRUE(nthItem(strip, 0, 1)->Flags & ui::COMMSEQ);
    EXPECT_EQ(nthItem(strip, 0, 1)->Command, 'O');
    EXPECT_FALSE(nthItem(strip, 1, 0)->Flags & ui::COMMSEQ);
}

TEST(MenuStripTest, EachPieceIsABlockOfItsOwnAndAllAreFreedWithTheStrip)
{
    // Declared outside the block so that it outlives the strip and still records the calls made by
    // its destructor.
    CallRecorder recorder;
    {
        MenuStrip strip;
        strip.addMenu("Game");
        strip.addItem("New", "N");
        strip.addSeparator();
        strip.addItem("Quit", "Q");
        strip.addMenu("Help");
        strip.addItem("About");
        // Two titles, three items and one separator make 2 + 3 + 1 = 6 calls, one for each piece.
        EXPECT_EQ(recorder.callsNamed("createMenusA").size(), 6u);
        EXPECT_TRUE(recorder.callsNamed("freeMenus").empty());
    }
    // One call for each piece again: the pieces are allocated separately, so freeing only the
    // first title would not be enough.
    EXPECT_EQ(recorder.callsNamed("freeMenus").size(), 6u);
}

TEST(MenuStripTest, AFailingCreateMenusIsNoMemoryAndLinksNothing)
{
    MenuStrip strip;
    {
        // The block ends the plan before the strip is used again, and the next addMenu has to
        // succeed.
        FaultPlan faults;
        faults.fail("createMenusA");
        EXPECT_THROW(strip.addMenu("Game"), std::bad_alloc);
    }
    EXPECT_EQ(strip.getMenu(), nullptr);
    strip.addMenu("Game");
    {
        FaultPlan faults;
        faults.fail("createMenusA", {}, 0, 2);
        // The title exists by now, so these failures come from the allocation and not from the
        // check for a missing title.
        EXPECT_THROW(strip.addItem("New"), std::bad_alloc);
        EXPECT_THROW(strip.addSeparator(), std::bad_alloc);
    }
    // The failed pieces must not be reachable from the title, or the strip would later walk into
    // them.
    EXPECT_EQ(strip.getMenu()->FirstItem, nullptr);
    EXPECT_EQ(strip.getMenu()->NextMenu, nullptr);
}

TEST(MenuStripTest, WithoutAWindowEnablingChangesOnlyTheItem)
{
    MenuStrip strip;
    strip.addMenu("Game");
    MenuStripItem* item = strip.addItem("Save", "S");
    // Made after the strip is built, so it sees only what enabling does.
    CallRecorder recorder;
    item->setEnabled(false);
    EXPECT_FALSE(isEnabled(nthItem(strip, 0, 0)));
    item->setEnabled(true);
    EXPECT_TRUE(isEnabled(nthItem(strip, 0, 0)));
    EXPECT_EQ(stripCalls(recorder), Names{});
}

TEST(MenuStripTest, IdsAreWhateverTheOwnerSets)
{
    MenuStrip strip;
    strip.addMenu("Game");
    MenuStripItem* first = strip.addItem("New");
    MenuStripItem* second = strip.addItem("Open");
    // Negative and repeated ids are accepted; the strip does not use them to tell items apart.
    first->setId(-5);
    second->setId(-5);
    EXPECT_EQ(first->getId(), -5);
    EXPECT_EQ(second->getId(), -5);
}

// Records the ids of the items it is told of.
class IdListener : public MenuListener {
public:
    void menuSelected(const MenuStripItem& item) override { ids.push_back(item.getId()); }

    // In the order of the notifications, with repeats kept, so tests can check both order and
    // number.
    std::vector<int32_t> ids;
};

TEST(MenuStripTest, NotifyingReachesTheListenerOnlyWhileOneIsSet)
{
    MenuStrip strip;
    strip.addMenu("Game");
    MenuStripItem* item = strip.addItem("New");
    item->setId(3);
    // Without a listener this does nothing; only the second of the three notifications is
    // recorded.
    strip.notifyListener(*item);
    IdListener listener;
    strip.setMenuListener(&listener);
    strip.notifyListener(*item);
    strip.setMenuListener(nullptr);
    strip.notifyListener(*item);
    EXPECT_EQ(listener.ids, std::vector<int32_t>{3});
}

// A window.class window on a headless screen that takes menu picks, with a strip of two titles.
class AttachedStripTest : public ::testing::Test {
protected:
    // Creates the window object without opening it, and fills the strip while no window is
    // attached, so building it causes no clearing or layout. The tests use these positions: Game
    // holds New at 0, the separator at 1 and Open at 2, and Help holds About at 0.
    AttachedStripTest()
        : windowTags{{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())},
                     {ui::WA_Left, 100},
                     {ui::WA_Top, 100},
                     {ui::WA_Width, 300},
                     {ui::WA_Height, 200},
                     {ui::WA_IDCMP, ui::IDCMP_MENUPICK},
                     {ui::WA_Activate, 1},
                     {TAG_DONE, 0}}
        , windowObject(ui::newObject(nullptr, ui::WINDOW_CLASS_NAME, windowTags))
    {
        strip.addMenu("Game");
        newItem = strip.addItem("New", "N");
        strip.addSeparator();
        openItem = strip.addItem("Open", "O");
        strip.addMenu("Help");
        aboutItem = strip.addItem("About");
        newItem->setId(1);
        // Open and About share id 7, so a recorded 7 alone does not say which was picked.
        openItem->setId(7);
        aboutItem->setId(7);
    }
    // The window lets go of the strip here, in the body, because the strip is a member and is
    // destroyed only after the body has run.
    ~AttachedStripTest() override
    {
        close();
        ui::disposeObject(windowObject);
    }

    // Opens the window and shows the strip in it, as the toolkit window does.
    ui::Window* open()
    {
        ui::Msg message{ui::WM_OPEN};
        window = reinterpret_cast<ui::Window*>(ui::doMethod(windowObject, &message));
        // The open message returns the window, or null if it failed; then the strip stays
        // unattached and the caller gets the null.
        if (window) {
            // Attaching lays the strip out, so it has to come before the window shows it.
            strip.attachTo(window);
            setMenuStrip(strip.getMenu());
        }
        headless.settle();
        return window;
    }
    // Undoes open: the strip forgets the window, the window gives up the strip, and only then is
    // it closed, so neither keeps a pointer to the other. The null check makes a second call
    // harmless, which the destructor needs when a test has already closed the window.
    void close()
    {
        if (!window)
            return;
        strip.attachTo(nullptr);
        setMenuStrip(nullptr);
        ui::Msg message{ui::WM_CLOSE};
        ui::doMethod(windowObject, &message);
        window = nullptr;
    }
    void setMenuStrip(ui::Menu* menu)
    {
        // Set through an attribute of the window object. The reopening test expects no
        // setMenuStrip entry in the recorder from this path.
        const TagItem tags[] = {{ui::WINDOW_MenuStrip, reinterpret_cast<uintptr_t>(menu)}, {TAG_DONE, 0}};
        ui::setAttrs(windowObject, tags);
    }
    // Takes the window's input; each pick's chain goes to the strip's listener by its handles.
    void handleInput()
    {
        // Each message returns one result, so the loop runs until the queue reports its end;
        // several picks may be waiting.
        for (;;) {
            ui::wmHandle message{{ui::WM_HANDLEINPUT}, nullptr};
            const auto result = static_cast<uint32_t>(ui::doMethod(windowObject, &message));
            if (result == ui::WMHI_LASTMSG)
                return;
            // The class bits say what kind of input it is, and the low bits hold the number of the
            // first picked item.
            if ((result & ui::WMHI_CLASSMASK) == ui::WMHI_MENUPICK)
                deliver(static_cast<uint16_t>(result & ui::WMHI_GADGETMASK));
        }
    }
    // Walks one pick, which may name several items: the number gives the first, each item's
    // NextSelect gives the next, and MENUNULL ends the chain. A number without an item ends it
    // early.
    void deliver(uint16_t number)
    {
        while (number != ui::MENUNULL) {
            ui::MenuItem* item = ui::itemAddress(strip.getMenu(), number);
            if (!item)
                return;
            // An item without a handle, such as a separator, is passed over, but the chain goes
            // on.
            if (void* handle = ui::menuItemUserData(item))
                strip.notifyListener(*static_cast<const MenuStripItem*>(handle));
            // Read after the listener returns, so the item must still exist then.
            number = item->NextSelect;
        }
    }
    // The centre of an item on the screen.
    void moveToItem(uint16_t menu, uint16_t item)
    {
        ui::Menu* title = strip.getMenu();
        for (uint16_t i = 0; i < menu; ++i)
            title = title->NextMenu;
        // The pointer visits the title in the screen bar first, so that this title's menu is open
        // when it moves down to the item.
        headless.move(title->LeftEdge + title->Width / 2, headless.screen()->BarHeight / 2);
        const ui::MenuItem* entry = nthItem(strip, menu, item);
        // TopEdge counts from the top of the item area, 2 pixels below the bar. With a bar of 10,
        // a TopEdge of 20 and a height of 8, the pointer goes to 10 + 2 + 20 + 4 = 36.
        headless.move(title->LeftEdge + entry->Width / 2,
            headless.screen()->BarHeight + 2 + entry->TopEdge + entry->Height / 2);
    }
    // Sends a key press with control held. The raw key is the same for every letter, so latin1
    // alone tells them apart. The tests pass lower case for keys added in upper case, so the match
    // must ignore case.
    void commandKey(uint8_t letter)
    {
        display::RawEvent event;
        event.kind = display::RawEvent::Kind::KeyDown;
        event.rawKey = 0x36;
        event.qualifier = ui::IEQUALIFIER_CONTROL;
        event.latin1 = letter;
        headless.inject(event);
        headless.settle();
    }

    Watchdog watchdog;
    // Must stay ahead of windowTags and windowObject: members are built in the order declared, and
    // the tags read this screen.
    ui::testing::Headless headless;
    TagItem windowTags[8];
    ui::Object* windowObject;
    // Set only between a successful open and close, which uses it to see whether there is anything
    // to undo.
    ui::Window* window = nullptr;
    MenuStrip strip;
    MenuStripItem* newItem = nullptr;
    MenuStripItem* openItem = nullptr;
    MenuStripItem* aboutItem = nullptr;
    // The fixture does not connect it; a test that wants picks sets it on the strip itself.
    IdListener listener;
};

TEST_F(AttachedStripTest, AttachingLaysTheStripOutOnceForTheWindowsScreen)
{
    // Started before the window opens, so the layout made while attaching is counted.
    CallRecorder recorder;
    ASSERT_NE(open(), nullptr);
    const auto layouts = recorder.callsNamed("layoutMenusA");
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].tags, (std::vector<std::pair<uint32_t, uintptr_t>>{{ui::GTMN_NewLookMenus, 1}}));
    EXPECT_EQ(recorder.callsNamed("getVisualInfoA").size(), 1u);
    // The visual info is needed only for the layout, and the one obtained is given back.
    EXPECT_EQ(recorder.callsNamed("freeVisualInfo").size(), 1u);
    EXPECT_EQ(ui::windowMenuStrip(window), strip.getMenu());
    // The titles sit in the screen bar.
    EXPECT_GT(strip.getMenu()->NextMenu->LeftEdge, strip.getMenu()->LeftEdge);

    recorder.clear();
    close();
    // The layout made for the first opening still holds, so opening again needs no new one.
    open();
    EXPECT_EQ(stripCalls(recorder), Names{});
}

TEST_F(AttachedStripTest, TwoDisablingsGiveOneClearAndOneReset)
{
    ASSERT_NE(open(), nullptr);
    CallRecorder recorder;
    openItem->setEnabled(false);
    // The item is already disabled, so this call must not touch the window; one pair of calls is
    // expected, not two.
    openItem->setEnabled(false);
    // A changed flag moves nothing, so the strip is put back with resetMenuStrip and without a
    // layout.
    EXPECT_EQ(stripCalls(recorder), (Names{"clearMenuStrip", "resetMenuStrip"}));
    EXPECT_FALSE(isEnabled(nthItem(strip, 0, 2)));
    EXPECT_EQ(ui::windowMenuStrip(window), strip.getMenu());

    recorder.clear();
    openItem->setEnabled(true);
    EXPECT_EQ(stripCalls(recorder), (Names{"clearMenuStrip", "resetMenuStrip"}));
    EXPECT_TRUE(isEnabled(nthItem(strip, 0, 2)));
}

TEST_F(AttachedStripTest, AddingToAnAttachedStripTakesItOffAndLaysItOutAgain)
{
    ASSERT_NE(open(), nullptr);
    CallRecorder recorder;
    MenuStripItem* quit = strip.addItem("Quit", "Q");
    // A new item changes the geometry, so the strip is taken off, laid out and set afresh, in that
    // order.
    EXPECT_EQ(stripCalls(recorder), (Names{"clearMenuStrip", "layoutMenusA", "setMenuStrip"}));
    EXPECT_EQ(ui::windowMenuStrip(window), strip.getMenu());
    // Quit goes to the last title, Help, after About, and so is item 1 of menu 1.
    EXPECT_EQ(ui::menuItemUserData(nthItem(strip, 1, 1)), quit);

    recorder.clear();
    strip.addMenu("View");
    strip.addSeparator();
    // Each of the two additions runs the full sequence; they are not gathered into one.
    EXPECT_EQ(stripCalls(recorder), (Names{"clearMenuStrip", "layoutMenusA", "setMenuStrip", "clearMenuStrip",
                                        "layoutMenusA", "setMenuStrip"}));
}

TEST_F(AttachedStripTest, AFailedLayoutStillShowsTheStripAndIsMadeAgainAtTheNextChange)
{
    ASSERT_NE(open(), nullptr);
    CallRecorder recorder;
    {
        FaultPlan faults;
        faults.fail("layoutMenusA");
        // The failed layout is not reported by an exception: the item is added and the strip goes
        // back on the window.
        strip.addItem("Quit", "Q");
    }
    EXPECT_EQ(ui::windowMenuStrip(window), strip.getMenu());
    openItem->setEnabled(false);
    // The first three calls belong to the addition, whose failed layout is recorded too. The last
    // three come from disabling Open, which would normally need only a clear and a reset but makes
    // up for the missing layout.
    EXPECT_EQ(stripCalls(recorder), (Names{"clearMenuStrip", "layoutMenusA", "setMenuStrip", "clearMenuStrip",
                                        "layoutMenusA", "setMenuStrip"}));
    recorder.clear();
    openItem->setEnabled(true);
    // The second layout succeeded, so the short pair is enough again.
    EXPECT_EQ(stripCalls(recorder), (Names{"clearMenuStrip", "resetMenuStrip"}));
}

TEST_F(AttachedStripTest, APickReachesTheListenerWithTheHandlesId)
{
    strip.setMenuListener(&listener);
    ASSERT_NE(open(), nullptr);

    // Dragging with the right button to Open.
    headless.move(200, 200);
    // Button 3 is the right one: holding it opens the menus, and releasing it over an item picks
    // that item.
    headless.press(3);
    moveToItem(0, 2);
    headless.release(3);
    handleInput();
    EXPECT_EQ(listener.ids, std::vector<int32_t>{7});

    // A chain of New and About, picked with left clicks while the right button is held.
    listener.ids.clear();
    headless.move(200, 200);
    headless.press(3);
    moveToItem(0, 0);
    // A left click adds New to the pick without closing the menus; the release over About adds the
    // second item and ends the chain.
    headless.press(1);
    headless.release(1);
    moveToItem(1, 0);
    headless.release(3);
    handleInput();
    EXPECT_EQ(listener.ids, (std::vector<int32_t>{1, 7}));

    // The separator and a disabled item reach nobody; a command key picks as well.
    listener.ids.clear();
    headless.press(3);
    moveToItem(0, 1);
    headless.release(3);
    // New is disabled now, so its command key picks nothing, and the single 7 below comes from
    // Open.
    newItem->setEnabled(false);
    commandKey('n');
    commandKey('o');
    handleInput();
    EXPECT_EQ(listener.ids, std::vector<int32_t>{7});
}

} // namespace
