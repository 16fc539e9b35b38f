#include "MenuInput.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Messages.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"
#include "tests/Watchdog.h"
#include "tests/platform/ui/boopsi/TestClass.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using Picks = std::vector<uint16_t>;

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
        headless.settle();
    }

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
    const TagItem idle[] = {{WA_BusyPointer, 0}, {TAG_DONE, 0}};
    setWindowAttrs(menus.window(), idle);
    clearMenuStrip(menus.window());
    key('n');
    EXPECT_EQ(menus.picks(), Picks{});
    resetMenuStrip(menus.window(), menus.strip());
    key('n');
    EXPECT_EQ(menus.picks(), Picks{FULLMENUNUM(0, 0, NOSUB)});
}

TEST_F(MenuInputTest, AnActiveTextGadgetKeepsCtrlCXAndV)
{
    IClass* textBase = findPublicClass("string.gadget");
    IClass* made = textBase ? nullptr : makeClass("string.gadget", "gadgetclass", nullptr, 0);
    test::TestClass textClass(textBase ? textBase : made, 0, [](IClass* cls, Object* o, Msg* m) -> uintptr_t {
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
        key('n');
        EXPECT_EQ(menus.picks(), Picks{FULLMENUNUM(0, 0, NOSUB)});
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
