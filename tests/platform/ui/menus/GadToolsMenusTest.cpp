/*
 * Checks how NewMenu arrays become menu strips, how menu, item and sub-item numbers pack into one
 * 16-bit code, and how a strip is laid out. The tests go through create(), which hands back the
 * strip together with the secondary error, and a test that gets a strip frees it as its last step.
 * Only the layout test needs a headless screen, because its VisualInfo comes from there; the
 * others work on the plain structures.
 */
#include "platform/ui/menus/GadToolsMenus.h"

#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace ui {
namespace {

struct Created {
    Menu* menu;
    uint32_t error;
};

Created create(const std::vector<NewMenu>& entries)
{
    // Starts at a value that is not 0, so an expected 0 proves that createMenusA() wrote it.
    uint32_t error = 99;
    const TagItem tags[] = {{GTMN_SecondaryError, reinterpret_cast<uintptr_t>(&error)}, {TAG_DONE, 0}};
    // The elements of a braced list are evaluated left to right, so createMenusA() has filled in
    // error before it is copied into the result.
    return {createMenusA(entries.data(), tags), error};
}

NewMenu title(const char* label) { return {NM_TITLE, label, nullptr, 0, 0, nullptr}; }
NewMenu item(const char* label, const char* key = nullptr) { return {NM_ITEM, label, key, 0, 0, nullptr}; }
NewMenu sub(const char* label) { return {NM_SUB, label, nullptr, 0, 0, nullptr}; }
// Ends each list. create() passes entries.data() without a length, so this entry is what stops the
// reading.
constexpr NewMenu END = {NM_END, nullptr, nullptr, 0, 0, nullptr};

TEST(GadToolsMenusTest, CreateMenusReportsWhyItFails)
{
    struct Case {
        const char* name;
        std::vector<NewMenu> entries;
        // Kept apart from error because a trimmed strip comes back non-null along with a nonzero
        // error.
        bool made;
        uint32_t error;
    };
    // One item more than MAX_ITEMS, the smallest count that runs out of item numbers.
    std::vector<NewMenu> tooMany = {title("Game")};
    for (int i = 0; i < MAX_ITEMS + 1; ++i)
        tooMany.push_back(item("Item"));
    tooMany.push_back(END);
    const Case cases[] = {
        {"a title", {title("Game"), END}, true, 0},
        {"a lone item", {item("New", "N"), END}, true, 0},
        {"a title with items", {title("Game"), item("New"), item(NM_BARLABEL), END}, true, 0},
        {"more items than numbers", tooMany, true, GTMENU_TRIMMED},
        {"a sub-item before any item", {title("Game"), sub("Deep"), END}, false, GTMENU_INVALID},
        {"a title after loose items", {item("New"), title("Game"), END}, false, GTMENU_INVALID},
        {"an unknown type", {{7, "?", nullptr, 0, 0, nullptr}, END}, false, GTMENU_INVALID},
        {"nothing", {END}, false, GTMENU_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Created created = create(c.entries);
        EXPECT_EQ(created.menu != nullptr, c.made);
        EXPECT_EQ(created.error, c.error);
        // The failing cases get here with null, which freeMenus() has to accept.
        freeMenus(created.menu);
    }
}

TEST(GadToolsMenusTest, CreateMenusWithoutMemoryGivesNothingAndSaysSo)
{
    testing::FaultPlan plan;
    plan.fail("createMenusA");
    const Created created = create({title("Game"), item("New"), END});
    EXPECT_EQ(created.menu, nullptr);
    EXPECT_EQ(created.error, GTMENU_NOMEM);
    // The entries are valid, so only the planned failure can explain the null; spent() confirms
    // that it was used.
    EXPECT_TRUE(plan.spent());
}

TEST(GadToolsMenusTest, ItemsCarryTheirFlagsKeyAndUserData)
{
    int data = 0;
    const std::vector<NewMenu> entries = {title("Game"), {NM_ITEM, "Save", "S", NM_ITEMDISABLED, 0, &data},
        {NM_ITEM, "Sound", nullptr, CHECKIT | MENUTOGGLE | CHECKED, 0, nullptr}, item(NM_BARLABEL), END};
    const Created created = create(entries);
    ASSERT_NE(created.menu, nullptr);
    EXPECT_EQ(created.menu->Flags & MENUENABLED, MENUENABLED);
    MenuItem* save = created.menu->FirstItem;
    // With both bits in the mask, equality with COMMSEQ also proves that ITEMENABLED is clear, as
    // NM_ITEMDISABLED asks.
    EXPECT_EQ(save->Flags & (ITEMENABLED | COMMSEQ), COMMSEQ);
    EXPECT_EQ(save->Command, 'S');
    EXPECT_EQ(menuItemUserData(save), &data);
    // The end mark cannot be 0, which is itself a number: menu 0, item 0, sub-item 0.
    EXPECT_EQ(save->NextSelect, MENUNULL);
    MenuItem* sound = save->NextItem;
    EXPECT_EQ(sound->Flags & (ITEMENABLED | CHECKIT | CHECKED | COMMSEQ), ITEMENABLED | CHECKIT | CHECKED);
    MenuItem* bar = sound->NextItem;
    EXPECT_EQ(bar->Label, nullptr);
    EXPECT_EQ(bar->Flags & ITEMENABLED, 0);
    EXPECT_EQ(menuItemUserData(bar), nullptr);
    freeMenus(created.menu);
}

TEST(GadToolsMenusTest, MenuNumbersAndItemAddressesRoundTrip)
{
    const Created created = create({title("Game"), item("New"), item("Open"), title("Edit"), item("Cut"),
        sub("Word"), sub("Line"), item("Paste"), END});
    ASSERT_NE(created.menu, nullptr);
    Menu* strip = created.menu;
    struct Case {
        uint16_t menu, item, sub;
        const char* label; // null: no item
    };
    // Sub-items count within their item, so "Line" is 1, 0, 1. The null labels ask for one item
    // past the end of a menu, one menu past the end of the strip, and a menu without an item.
    const Case cases[] = {
        {0, 0, NOSUB, "New"}, {0, 1, NOSUB, "Open"}, {1, 0, NOSUB, "Cut"}, {1, 0, 1, "Line"},
        {1, 1, NOSUB, "Paste"}, {0, 2, NOSUB, nullptr}, {2, 0, NOSUB, nullptr}, {0, NOITEM, NOSUB, nullptr},
    };
    for (const Case& c : cases) {
        const uint16_t number = FULLMENUNUM(c.menu, c.item, c.sub);
        SCOPED_TRACE(number);
        EXPECT_EQ(MENUNUM(number), c.menu);
        EXPECT_EQ(ITEMNUM(number), c.item);
        EXPECT_EQ(SUBNUM(number), c.sub);
        MenuItem* found = itemAddress(strip, number);
        if (!c.label) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->Label, c.label);
        EXPECT_EQ(menuNumber(strip, found), number);
    }
    EXPECT_EQ(itemAddress(strip, MENUNULL), nullptr);
    // 31, 63 and 31 fill 5, 6 and 5 bits, so the number with every bit set is the one that stands
    // for no item.
    EXPECT_EQ(FULLMENUNUM(31, 63, 31), MENUNULL);
    freeMenus(strip);
}

TEST(GadToolsMenusTest, LayoutPlacesTitlesSideBySideAndItemsBelowEachOther)
{
    testing::Headless headless;
    const Created created = create({title("Game"), item("New", "N"), item(NM_BARLABEL), item("Quit", "Q"),
        title("Help"), item("About"), END});
    ASSERT_NE(created.menu, nullptr);
    // Without a VisualInfo the layout is refused, and the same strip must still be fit for the
    // second call.
    EXPECT_FALSE(layoutMenusA(created.menu, nullptr, nullptr));
    VisualInfo* info = getVisualInfoA(headless.screen(), nullptr);
    ASSERT_NE(info, nullptr);
    const TagItem tags[] = {{GTMN_NewLookMenus, 1}, {TAG_DONE, 0}};
    ASSERT_TRUE(layoutMenusA(created.menu, info, tags));
    freeVisualInfo(info);
    Menu* game = created.menu;
    Menu* help = game->NextMenu;
    EXPECT_GT(game->Width, 0);
    EXPECT_EQ(help->LeftEdge, game->LeftEdge + game->Width);
    MenuItem* first = game->FirstItem;
    MenuItem* bar = first->NextItem;
    MenuItem* quit = bar->NextItem;
    EXPECT_EQ(first->TopEdge, 0);
    // TopEdge counts from the first item of the menu, so each item starts where the heights before
    // it end.
    EXPECT_EQ(bar->TopEdge, first->Height);
    EXPECT_LT(bar->Height, first->Height);
    EXPECT_EQ(quit->TopEdge, bar->TopEdge + bar->Height);
    // Items of one menu share a width whatever their labels.
    EXPECT_EQ(first->Width, quit->Width);
    freeMenus(created.menu);
}

} // namespace
} // namespace ui
