/*
 * Feeds keys and mouse events to a headless screen and checks which menu numbers reach the
 * window's port. A MenuWindow holds the strip under test; key() and the mouse calls of Headless
 * supply the input, and picks() empties the port, so a check sees just what came since the one
 * before. MenuDragTest adds the screen points of titles and items, worked out from the laid-out
 * strip. Two of the drag tests also look at the captured screen, one against a golden image and
 * one by measuring blank columns.
 */
#include "MenuInput.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Messages.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "tests/Watchdog.h"
#include "tests/platform/ui/boopsi/TestClass.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using Picks = std::vector<uint16_t>;

// The bar label takes an item number too, so Quit is item 3 of its menu. Save is disabled itself,
// while Attack is enabled inside a disabled menu, which tests the two reasons for refusing a key
// separately.
const std::vector<NewMenu> GAME_MENUS = {
    {NM_TITLE, "Game", nullptr, 0, 0, nullptr},
    {NM_ITEM, "New", "N", 0, 0, nullptr},
    {NM_ITEM, "Open", "O", 0, 0, nullptr},
    {NM_ITEM, NM_BARLABEL, nullptr, 0, 0, nullptr},
    {NM_ITEM, "Quit", "Q", 0, 0, nullptr},
    {NM_TITLE, "Edit", nullptr, 0, 0, nullptr},
    {NM_ITEM, "Copy", "C", 0, 0, nullptr},
    {NM_ITEM, "Save", "S", NM_ITEMDISABLED, 0, nullptr},
    {NM_TITLE, "Orders", nullptr, NM_MENUDISABLED, 0, nullptr},
    {NM_ITEM, "Attack", "A", 0, 0, nullptr},
    {NM_END, nullptr, nullptr, 0, 0, nullptr},
};

display::RawEvent keyDown(uint8_t letter, uint16_t qualifier)
{
    display::RawEvent event;
    event.kind = display::RawEvent::Kind::KeyDown;
    // The raw key is the same for every letter, so the tests tell keys apart by latin1 alone.
    event.rawKey = 0x36;
    event.qualifier = qualifier;
    event.latin1 = letter;
    return event;
}

class MenuInputTest : public ::testing::Test {
protected:
    void key(uint8_t letter, uint16_t qualifier = IEQUALIFIER_CONTROL)
    {
        headless.inject(keyDown(letter, qualifier));
        // Lets the event work its way through, so that a caller can read the port straight away.
        headless.settle();
    }

    // Declared before headless, so it is built first and destroyed last and spans the setup and
    // teardown of the screen.
    Watchdog watchdog;
    testing::Headless headless;
};

TEST_F(MenuInputTest, CommandKeysPickTheEnabledItemWithThatKey)
{
    struct Case {
        const char* name;
        uint8_t letter;
        uint16_t qualifier;
        Picks picks;
    };
    // An empty list means that no message comes at all, not even one with MENUNULL.
    const Case cases[] = {
        {"Ctrl+N picks New", 'n', IEQUALIFIER_CONTROL, {FULLMENUNUM(0, 0, NOSUB)}},
        {"case is ignored", 'Q', IEQUALIFIER_CONTROL | IEQUALIFIER_LSHIFT, {FULLMENUNUM(0, 3, NOSUB)}},
        {"Super works as Ctrl", 'o', IEQUALIFIER_LCOMMAND, {FULLMENUNUM(0, 1, NOSUB)}},
        {"an item of the second menu", 'c', IEQUALIFIER_CONTROL, {FULLMENUNUM(1, 0, NOSUB)}},
        {"a disabled item gives nothing", 's', IEQUALIFIER_CONTROL, {}},
        {"an item of a disabled menu gives nothing", 'a', IEQUALIFIER_CONTROL, {}},
        {"a key no item has", 'z', IEQUALIFIER_CONTROL, {}},
        {"the letter alone", 'n', 0, {}},
        {"Alt is no command key", 'n', IEQUALIFIER_LALT, {}},
    };
    test::MenuWindow menus(headless, GAME_MENUS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key(c.letter, c.qualifier);
        EXPECT_EQ(menus.picks(), c.picks);
    }
}

TEST_F(MenuInputTest, ABusyWindowOrOneWithoutStripTakesNoCommandKeys)
{
    test::MenuWindow menus(headless, GAME_MENUS);
    const TagItem busy[] = {{WA_BusyPointer, 1}, {TAG_DONE, 0}};
    setWindowAttrs(menus.window(), busy);
    key('n');
    EXPECT_EQ(menus.picks(), Picks{});
    // Busy is switched off before the strip is taken away, so the second silence can only come
    // from the missing strip.
    const TagItem idle[] = {{WA_BusyPointer, 0}, {TAG_DONE, 0}};
    setWindowAttrs(menus.window(), idle);
    clearMenuStrip(menus.window());
    key('n');
    EXPECT_EQ(menus.picks(), Picks{});
    // The strip was laid out when the window was made and has not changed since, so it goes back
    // without a new layout.
    resetMenuStrip(menus.window(), menus.strip());
    key('n');
    EXPECT_EQ(menus.picks(), Picks{FULLMENUNUM(0, 0, NOSUB)});
}

TEST_F(MenuInputTest, AnActiveTextGadgetKeepsCtrlCXAndV)
{
    IClass* textBase = findPublicClass("string.gadget");
    // Stands in when no class of that name is registered. made stays null otherwise, so the test
    // frees only a class it made itself.
    IClass* made = textBase ? nullptr : makeClass("string.gadget", "gadgetclass", nullptr, 0);
    test::TestClass textClass(textBase ? textBase : made, 0, [](IClass* cls, Object* o, Msg* m) -> uintptr_t {
        // Answering GMR_MEACTIVE to both methods keeps the gadget active from one key to the next;
        // the rest goes to the superclass.
        if (m->MethodID == GM_GOACTIVE || m->MethodID == GM_HANDLEINPUT)
            return GMR_MEACTIVE;
        return doSuperMethod(cls, o, m);
    });
    {
        test::MenuWindow menus(headless, GAME_MENUS);
        const TagItem gadgetTags[] = {{GA_Left, 10}, {GA_Top, 30}, {GA_Width, 100}, {GA_Height, 20}, {TAG_DONE, 0}};
        Object* field = newObject(textClass.get(), nullptr, gadgetTags);
        ASSERT_NE(field, nullptr);
        addGadget(menus.window(), field);
        ASSERT_TRUE(activateGadget(field, menus.window(), nullptr));
        key('c');
        EXPECT_EQ(menus.picks(), Picks{});
        // The gadget is still active here, yet Ctrl+N gets through to the menus: it holds back its
        // own editing keys, not every command key.
        key('n');
        EXPECT_EQ(menus.picks(), Picks{FULLMENUNUM(0, 0, NOSUB)});
        // Taken off the window before it is disposed of, so the window never lists a dead object.
        // The same Ctrl+C then picks Copy.
        removeGadget(menus.window(), field);
        disposeObject(field);
        key('c');
        EXPECT_EQ(menus.picks(), Picks{FULLMENUNUM(1, 0, NOSUB)});
    }
    if (made)
        freeClass(made);
}

} // namespace
} // namespace ui

namespace ui {
namespace {

// Turns menu and item indices into screen points for the mouse. The strip must be laid out and the
// indices must exist, since the links and the found item are followed without a check.
class MenuDragTest : public MenuInputTest {
protected:
    // The centre of item `item` of menu `menu` of the strip on the screen.
    std::pair<int, int> itemPoint(Menu* strip, uint16_t menu, uint16_t item)
    {
        Menu* title = strip;
        for (uint16_t i = 0; i < menu; ++i)
            title = title->NextMenu;
        MenuItem* entry = itemAddress(strip, FULLMENUNUM(menu, item, NOSUB));
        // An item's TopEdge counts from the top of its menu's list, which starts 2 rows below the
        // bar. With a bar of 10 rows, a TopEdge of 8 and a height of 8, y is 10 + 2 + 8 + 4 = 24.
        return {title->LeftEdge + entry->Width / 2, headless.screen()->BarHeight + 2 + entry->TopEdge + entry->Height / 2};
    }
    std::pair<int, int> titlePoint(Menu* strip, uint16_t menu)
    {
        Menu* title = strip;
        for (uint16_t i = 0; i < menu; ++i)
            title = title->NextMenu;
        return {title->LeftEdge + title->Width / 2, headless.screen()->BarHeight / 2};
    }
    void moveTo(std::pair<int, int> point) { headless.move(point.first, point.second); }
};

const std::vector<NewMenu> THREE_MENUS = {
    {NM_TITLE, "Game", nullptr, 0, 0, nullptr},
    {NM_ITEM, "New", "N", 0, 0, nullptr},
    {NM_TITLE, "View", nullptr, 0, 0, nullptr},
    {NM_ITEM, "Zoom in", nullptr, 0, 0, nullptr},
    {NM_ITEM, "Zoom out", nullptr, 0, 0, nullptr},
    {NM_ITEM, "Centre", nullptr, 0, 0, nullptr},
    {NM_ITEM, "Grid", nullptr, NM_ITEMDISABLED, 0, nullptr},
    {NM_TITLE, "Help", nullptr, 0, 0, nullptr},
    {NM_ITEM, "About", nullptr, 0, 0, nullptr},
    {NM_END, nullptr, nullptr, 0, 0, nullptr},
};

TEST_F(MenuDragTest, ARightDragPicksTheItemItIsReleasedOver)
{
    test::MenuWindow menus(headless, THREE_MENUS);
    // A point in the window, which spans x 100 to 399 and y 100 to 299, so the drag starts away
    // from the titles.
    headless.move(200, 200);
    headless.press(3);
    // The way leads over the title because that opens the menu; its items can be hit only while it
    // is open.
    moveTo(titlePoint(menus.strip(), 1));
    moveTo(itemPoint(menus.strip(), 1, 2));
    headless.release(3);
    const uint16_t centre = FULLMENUNUM(1, 2, NOSUB);
    EXPECT_EQ(menus.picks(), Picks{centre});
    // A single pick is a chain of one, so its item must already hold the end mark.
    EXPECT_EQ(itemAddress(menus.strip(), centre)->NextSelect, MENUNULL);
}

TEST_F(MenuDragTest, ReleasingOverNothingOrADisabledItemSendsMenuNull)
{
    test::MenuWindow menus(headless, THREE_MENUS);
    headless.move(200, 200);
    headless.press(3);
    headless.release(3);
    // A drag that picks nothing still sends one message, unlike a command key that matches
    // nothing.
    EXPECT_EQ(menus.picks(), Picks{MENUNULL});
    headless.press(3);
    moveTo(titlePoint(menus.strip(), 1));
    moveTo(itemPoint(menus.strip(), 1, 3));
    headless.release(3);
    EXPECT_EQ(menus.picks(), Picks{MENUNULL});
}

TEST_F(MenuDragTest, LeftClicksWhileTheRightButtonIsHeldChainPicks)
{
    test::MenuWindow menus(headless, THREE_MENUS);
    headless.move(200, 200);
    headless.press(3);
    moveTo(titlePoint(menus.strip(), 1));
    moveTo(itemPoint(menus.strip(), 1, 0));
    headless.press(1);
    headless.release(1);
    moveTo(itemPoint(menus.strip(), 1, 1));
    headless.press(1);
    headless.release(1);
    moveTo(titlePoint(menus.strip(), 2));
    moveTo(itemPoint(menus.strip(), 2, 0));
    // The release picks the item under the pointer as well, so it adds the third link after the
    // two left clicks.
    headless.release(3);
    const Picks picks = menus.picks();
    ASSERT_EQ(picks.size(), 1u);
    std::vector<uint16_t> chain;
    // The message carries only the first number; each picked item holds the next in NextSelect.
    // Here that leads from 1, 0 to 1, 1 to 2, 0, and MENUNULL ends the loop.
    for (uint16_t number = picks[0]; number != MENUNULL; number = itemAddress(menus.strip(), number)->NextSelect)
        chain.push_back(number);
    EXPECT_EQ(chain, (Picks{FULLMENUNUM(1, 0, NOSUB), FULLMENUNUM(1, 1, NOSUB), FULLMENUNUM(2, 0, NOSUB)}));
}

TEST_F(MenuDragTest, AClickOnTheBarOpensTheMenusUntilTheNextClick)
{
    test::MenuWindow menus(headless, THREE_MENUS);
    const auto title = titlePoint(menus.strip(), 1);
    headless.click(title.first, title.second);
    const auto item = itemPoint(menus.strip(), 1, 1);
    headless.move(item.first, item.second);
    // Neither the click that opens the menu nor the move over its items sends anything.
    EXPECT_EQ(menus.picks(), Picks{});
    headless.click(item.first, item.second);
    EXPECT_EQ(menus.picks(), Picks{FULLMENUNUM(1, 1, NOSUB)});
    headless.click(title.first, title.second);
    headless.inject([] {
        display::RawEvent esc;
        esc.kind = display::RawEvent::Kind::KeyDown;
        esc.rawKey = RAWKEY_ESC;
        return esc;
    }());
    headless.settle();
    // Esc has closed the menu, so this click on the item's old place picks nothing. The empty list
    // also shows that Esc itself sent no MENUNULL.
    headless.click(item.first, item.second);
    EXPECT_EQ(menus.picks(), Picks{});
}

} // namespace
} // namespace ui

#include "platform/display/BitMap.h"
#include "platform/display/TextFont.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "tests/support/GoldenImage.h"

#include <algorithm>

namespace ui {
namespace {

TEST_F(MenuDragTest, AnOpenMenuShowsItsItemsUnderTheBar)
{
    test::MenuWindow menus(headless, GAME_MENUS);
    headless.move(200, 200);
    headless.press(3);
    moveTo(titlePoint(menus.strip(), 0));
    moveTo(itemPoint(menus.strip(), 0, 1));
    // Captured while the button is still down, because the release closes the menu. The pointer
    // rests on Open, so the image includes how an item looks under it.
    test::expectMatchesGolden(*headless.capture(), "menu-open");
    headless.release(3);
    EXPECT_EQ(menus.picks(), Picks{FULLMENUNUM(0, 1, NOSUB)});
}

// The widest item of a menu keeps its key text clear of it: with one M between them, "Save As..."
// and "Ctrl+A" read as one run of text.
TEST_F(MenuDragTest, TheKeyTextStandsTwoMsClearOfTheWidestItem)
{
    const std::vector<NewMenu> entries = {
        {NM_TITLE, "Game", nullptr, 0, 0, nullptr},
        {NM_ITEM, "Save", "S", 0, 0, nullptr},
        {NM_ITEM, "Save As...", "A", 0, 0, nullptr},
        {NM_END, nullptr, nullptr, 0, 0, nullptr},
    };
    test::MenuWindow menus(headless, entries);
    headless.move(200, 200);
    headless.press(3);
    moveTo(titlePoint(menus.strip(), 0));
    // Taken with the menu open; the measuring below works on this copy after the release.
    const auto shown = headless.capture();
    headless.release(3);
    DrawInfo* info = getScreenDrawInfo(headless.screen());
    ASSERT_NE(info, nullptr);
    const int m = info->dri_Font->textLength("M", 1);
    freeScreenDrawInfo(headless.screen(), info);
    // The columns of the item's row inside the drop's frame that hold ink of its texts.
    const MenuItem* item = itemAddress(menus.strip(), FULLMENUNUM(0, 1, NOSUB));
    const int top = headless.screen()->BarHeight + 2 + item->TopEdge;
    const int left = menus.strip()->LeftEdge + 2, right = menus.strip()->LeftEdge + item->Width - 1;
    // The top left pixel of the row serves as background, and a pixel of another colour counts as
    // ink, so the texts must not reach that corner.
    const uint32_t ground = shown->pixelRow(top)[left];
    std::vector<int> inked;
    for (int x = left; x <= right; ++x)
        for (int y = top; y < top + item->Height; ++y)
            if (shown->pixelRow(y)[x] != ground) {
                // One inked pixel settles a column, so a column is listed once and the list stays
                // in ascending order.
                inked.push_back(x);
                break;
            }
    ASSERT_FALSE(inked.empty());
    int widestGap = 0;
    // Blank columns between neighbours: ink at 10 and 15 leaves 11 to 14, which is 15 - 10 - 1 =
    // 4. The gaps between letters and words count too, and the widest is taken as the one before
    // the key text.
    for (size_t k = 1; k < inked.size(); ++k)
        widestGap = std::max(widestGap, inked[k] - inked[k - 1] - 1);
    EXPECT_GE(widestGap, 2 * m);
}

} // namespace
} // namespace ui

namespace ui {
namespace {

TEST_F(MenuInputTest, PicksCheckItemsAsTheirFlagsSay)
{
    // Bit n of the exclusion mask stands for item n: Small, item 1, has 0b100 and so unchecks item
    // 2, while Large, item 2, has 0b010 and unchecks item 1. Neither touches Grid.
    const std::vector<NewMenu> entries = {
        {NM_TITLE, "View", nullptr, 0, 0, nullptr},
        {NM_ITEM, "Grid", "G", CHECKIT | MENUTOGGLE, 0, nullptr},
        {NM_ITEM, "Small", "S", CHECKIT | CHECKED, 0b100, nullptr},
        {NM_ITEM, "Large", "L", CHECKIT, 0b010, nullptr},
        {NM_END, nullptr, nullptr, 0, 0, nullptr},
    };
    test::MenuWindow menus(headless, entries);
    auto checked = [&](uint16_t item) {
        return (itemAddress(menus.strip(), FULLMENUNUM(0, item, NOSUB))->Flags & CHECKED) != 0;
    };
    struct Step {
        uint8_t key;
        bool grid, small, large;
    };
    // Grid has MENUTOGGLE, so its second pick clears it again. Large has not, so its second pick
    // leaves it checked, and only picking Small clears it.
    const Step steps[] = {
        {'g', true, true, false}, {'g', false, true, false}, {'l', false, false, true}, {'l', false, false, true},
        {'s', false, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        key(step.key);
        EXPECT_EQ(checked(0), step.grid);
        EXPECT_EQ(checked(1), step.small);
        EXPECT_EQ(checked(2), step.large);
    }
    // The repeated pick of Large changed no check mark but is still reported.
    EXPECT_EQ(menus.picks().size(), 5u);
}

} // namespace
} // namespace ui
