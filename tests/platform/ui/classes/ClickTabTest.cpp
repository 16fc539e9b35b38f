/*
 * Checks click tabs bound to a group of pages: a click on a tab or a new current number must
 * switch the group, and disposing the tab must take the group and its pages along. A helper builds
 * five pages with a button each and ties them to a tab. Ownership is split: the tab takes the
 * group and the pages, while the buttons and the label nodes stay with the helper. A test
 * therefore disposes the tab, directly or through its window, before the helper goes out of scope.
 * Layout and looks are checked by clicks and by a reference image.
 */
#include "Canvas.h"
#include "GadgetWindow.h"

#include "platform/display/FontEngine.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/ClickTabGadget.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/PageGadget.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/Headless.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::get;
using test::make;
using test::tagValue;
using ui::Object;

// The index into this table is at once the tab number, the page number and the offset of the
// button's ID. Being literals, the texts outlive the nodes and buttons that point to them.
const char* const TITLES[] = {"Zel", "AGG", "Boost", "Expat", "Lua"};

// The tabs' label list, one node per page title numbered from 0, freed with it.
struct TabLabels {
    // The count may be at most 5, the number of titles.
    explicit TabLabels(size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            const TagItem tags[] = {{ui::TNA_Text, tagValue(TITLES[i])}, {ui::TNA_Number, i}, {TAG_DONE, 0}};
            ui::addTail(&list, ui::allocClickTabNode(tags));
        }
    }
    // Runs after the tab is gone or has had its labels detached, as the tab does not free the
    // nodes.
    ~TabLabels()
    {
        while (ui::Node* node = ui::remHead(&list))
            ui::freeClickTabNode(node);
    }
    ui::List list;
};

// Five pages, each a layout holding one button (id 11 to 15) that its page does not dispose, in
// a group bound to a click tab, made as the about dialog makes its tabs.
struct Tabs {
    Tabs()
    {
        // The pages are added to the group before the tab is made, so the tab finds a complete
        // group when it is bound and sets page 0.
        group = make(ui::PAGE_CLASS_NAME, {{ui::LAYOUT_DeferLayout, 1}});
        for (uint16_t i = 0; i < 5; ++i) {
            // The ID is 11 plus the page number, so the button on page 3 answers as 14.
            buttons.push_back(make(ui::BUTTON_CLASS_NAME, {{ui::GA_ID, uintptr_t(11 + i)}, {ui::GA_RelVerify, 1},
                                                           {ui::GA_Text, tagValue(TITLES[i])}}));
            pages.push_back(make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddChild, tagValue(buttons.back())},
                                                         {ui::CHILD_NoDispose, 1}}));
            test::set(group, {{ui::PAGE_Add, tagValue(pages.back())}});
        }
        tab = make(ui::CLICKTAB_CLASS_NAME, {{ui::GA_ID, 10}, {ui::CLICKTAB_Labels, tagValue(&labels.list)},
                                             {ui::CLICKTAB_PageGroup, tagValue(group)}, {ui::CLICKTAB_Current, 0}});
    }

    // Disposes the buttons alone, since their pages were told not to. The tab is not disposed
    // here; the test or its window must have done that already, or the pages would still refer to
    // dead buttons.
    ~Tabs()
    {
        for (Object* button : buttons)
            ui::disposeObject(button);
    }

    // Declared first so that the list is destroyed last.
    TabLabels labels{5};
    Object* group = nullptr;
    std::vector<Object*> pages;
    std::vector<Object*> buttons;
    Object* tab = nullptr;
};

// The middle of tab n, tabs being as wide as their text and 8 pixels either side.
int tabCentre(int n)
{
    // DejaVu Sans 14: the widths of the five titles.
    std::unique_ptr<display::TextFont, void (*)(display::TextFont*)> font(
        display::openDiskFont({"DejaVu Sans.font", 14, display::FS_NORMAL, display::FPF_DESIGNED}),
        [](display::TextFont* f) { display::closeFont(f); });
    // Adds up the tabs left of tab n, each its text plus 8 pixels on both sides. For n = 3 these
    // are "Zel", "AGG" and "Boost" with 16 added to each. The point returned lies 10 pixels into
    // tab n, which is 2 pixels into its text.
    int left = 0;
    for (int i = 0; i < n; ++i)
        left += font->textLength(TITLES[i], static_cast<uint32_t>(std::strlen(TITLES[i]))) + 16;
    return left + 10;
}

TEST(ClickTabTest, ATabClickShowsItsPageAndReportsNothing)
{
    ui::testing::Headless headless;
    Tabs tabs;
    Object* root = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddChild, tagValue(tabs.tab)}});
    test::GadgetWindow window(headless, root, 320, 200);
    // A hidden page has a box of width 0, and this is how the test tells hidden pages from the
    // shown one.
    EXPECT_EQ(test::boxOf(tabs.pages[3]).width, 0) << "page 3 is hidden at first";

    // Ten pixels down from the top of the gadget is within the row of tabs.
    headless.click(window.screenX(tabs.tab, tabCentre(3)), window.screenY(tabs.tab, 10));
    EXPECT_EQ(get(tabs.tab, ui::CLICKTAB_Current), 3u);
    EXPECT_EQ(get(tabs.group, ui::PAGE_Current), 3u);
    // No result of any class may come, not just no gadget-up.
    EXPECT_TRUE(window.results().empty());
    EXPECT_GT(test::boxOf(tabs.pages[3]).width, 0);
    EXPECT_EQ(test::boxOf(tabs.pages[0]).width, 0);
    EXPECT_EQ(reinterpret_cast<const char*>(get(tabs.tab, ui::GA_DumpText)), std::string("Zel|AGG|Boost|[Expat]|Lua"));

    // The shown page's button takes clicks; the one hidden under it does not.
    ASSERT_TRUE(headless.clickGadget(window.window(), 14));
    // 14 is the button of page 3. Had a button of a hidden page also taken the click, its ID would
    // be in the list as well.
    EXPECT_EQ(window.gadgetUps(), std::vector<uint32_t>{14});
    headless.click(window.screenX(tabs.tab, tabCentre(3)), window.screenY(tabs.tab, 10));
    EXPECT_EQ(get(tabs.tab, ui::CLICKTAB_Current), 3u) << "the current tab again";
    EXPECT_TRUE(window.results().empty());
}

// Counts the disposals of the objects of a private class over a public one.
struct Counted {
    // The instance size of 0 means that the class adds no data of its own; it just sits in front
    // of the public class and sees the methods first.
    explicit Counted(const char* super)
        : cls(ui::makeClass(nullptr, super, nullptr, 0))
    {
        // The entry is a plain function pointer, so the lambda cannot capture anything. That is
        // why the counts are in a static map instead of a member.
        cls->cl_Dispatcher.h_Entry = [](ui::Hook* hook, void* object, void* message) -> uintptr_t {
            if (static_cast<ui::Msg*>(message)->MethodID == ui::OM_DISPOSE)
                ++disposals()[object];
            // Passes on every method, OM_DISPOSE included, so objects behave like those of the
            // public class and are really freed.
            return ui::doSuperMethod(ui::dispatcherClass(hook), static_cast<Object*>(object),
                                     static_cast<ui::Msg*>(message));
        };
    }
    // Objects of the class must be gone by now, which is why the tests declare this before they
    // make any.
    ~Counted() { ui::freeClass(cls); }
    // Shared by all counting classes and keyed by object address. An address can be used again
    // after a disposal, so a test clears the map before it makes its objects.
    static std::map<void*, int>& disposals()
    {
        static std::map<void*, int> s_disposals;
        return s_disposals;
    }
    ui::IClass* cls;
};

TEST(ClickTabTest, DisposingTheTabDisposesTheGroupAndItsPagesOnce)
{
    Counted groupClass(ui::PAGE_CLASS_NAME);
    Counted pageClass(ui::LAYOUT_CLASS_NAME);
    Counted::disposals().clear();
    TabLabels labels(3);
    Object* group = ui::newObject(groupClass.cls, nullptr, nullptr);
    std::vector<Object*> pages;
    std::vector<Object*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(make(ui::BUTTON_CLASS_NAME, {{ui::GA_Text, tagValue(TITLES[i])}}));
        const TagItem tags[] = {{ui::LAYOUT_AddChild, tagValue(buttons.back())}, {ui::CHILD_NoDispose, 1}, {TAG_DONE, 0}};
        pages.push_back(ui::newObject(pageClass.cls, nullptr, tags));
        test::set(group, {{ui::PAGE_Add, tagValue(pages.back())}});
    }
    Object* tab = make(ui::CLICKTAB_CLASS_NAME, {{ui::CLICKTAB_Labels, tagValue(&labels.list)},
                                                 {ui::CLICKTAB_PageGroup, tagValue(group)}});

    // The recorder is started after the setup, so the calls it holds come from the two lines below
    // and the disposal they set off.
    ui::testing::CallRecorder recorder;
    // Detaches the labels first, since the nodes belong to the local list and not to the tab.
    test::set(tab, {{ui::CLICKTAB_Labels, 0}});
    ui::disposeObject(tab);
    EXPECT_EQ(recorder.callsNamed("disposeObject").size(), 1u) << "the program disposes only the tab";
    int superDisposals = 0;
    // The private dispatchers hand OM_DISPOSE on through doSuperMethod, so the recorded calls
    // count the objects of the two private classes: one group and three pages make 4. The map then
    // shows that no object was counted twice in place of another.
    for (const ui::testing::RecordedCall& call : recorder.callsNamed("doSuperMethod"))
        superDisposals += call.method == ui::OM_DISPOSE;
    EXPECT_EQ(superDisposals, 4) << "the group and three pages, each once";
    EXPECT_EQ(Counted::disposals()[group], 1);
    for (Object* page : pages)
        EXPECT_EQ(Counted::disposals()[page], 1);
    for (Object* button : buttons) {
        uintptr_t value = 0;
        // Reading an attribute shows that the button still works after its page is gone; it is
        // then up to the test to dispose it.
        EXPECT_TRUE(ui::getAttr(ui::GA_Text, button, &value)) << "a child kept by its own holder lives on";
        ui::disposeObject(button);
    }
}

TEST(ClickTabTest, CurrentPastTheLastIsTheLast)
{
    Tabs tabs;
    // Five tabs are numbered 0 to 4, so 9 becomes 4, and the group has to follow to the same page.
    test::set(tabs.tab, {{ui::CLICKTAB_Current, 9}});
    EXPECT_EQ(get(tabs.tab, ui::CLICKTAB_Current), 4u);
    EXPECT_EQ(get(tabs.group, ui::PAGE_Current), 4u);
    // Asks the group itself, without the tab, to show that it keeps its own limit.
    test::set(tabs.group, {{ui::PAGE_Current, 7}});
    EXPECT_EQ(get(tabs.group, ui::PAGE_Current), 4u) << "a page past the last";
    test::set(tabs.tab, {{ui::CLICKTAB_Labels, 0}});
    EXPECT_EQ(get(tabs.tab, ui::CLICKTAB_Current), 0u) << "without tabs";
    test::set(tabs.tab, {{ui::CLICKTAB_Labels, tagValue(&tabs.labels.list)}});
    // While detached the tab answers 0, yet it remembers its number and answers 4 again with the
    // list back.
    EXPECT_EQ(get(tabs.tab, ui::CLICKTAB_Current), 4u) << "a list detached and given back";
    // No window holds the tab here, so it is disposed by hand, before the buttons go with the
    // helper.
    ui::disposeObject(tabs.tab);
}

TEST(ClickTabTest, WithoutTabsAClickDoesNothing)
{
    ui::testing::Headless headless;
    Tabs tabs;
    // The labels go before the window opens, but the group stays bound. The click lands where tab
    // 3 would be and must leave the group on page 0.
    test::set(tabs.tab, {{ui::CLICKTAB_Labels, 0}});
    Object* root = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddChild, tagValue(tabs.tab)}});
    test::GadgetWindow window(headless, root, 320, 200);
    headless.click(window.screenX(tabs.tab, tabCentre(3)), window.screenY(tabs.tab, 10));
    EXPECT_EQ(get(tabs.group, ui::PAGE_Current), 0u);
    EXPECT_TRUE(window.results().empty());
}

TEST(ClickTabTest, TabsOverTheirPages)
{
    Tabs tabs;
    for (size_t i = 0; i < tabs.pages.size(); ++i) {
        const std::string text = std::string("The page of ") + TITLES[i] + "\nwith two lines";
        // The label is added after the button, and the vertical orientation puts it underneath.
        test::set(tabs.pages[i], {{ui::LAYOUT_Orientation, ui::LAYOUT_ORIENT_VERT},
                                  {ui::LAYOUT_AddImage, tagValue(make(ui::LABEL_CLASS_NAME,
                                                                      {{ui::LABEL_Text, tagValue(text.c_str())}}))}});
    }
    test::set(tabs.tab, {{ui::CLICKTAB_Current, 2}});
    test::Canvas canvas(300, 150);
    // The box leaves a margin of 4 pixels on all sides: 4 + 292 + 4 = 300 and 4 + 142 + 4 = 150. A
    // stray pixel drawn outside the gadget would thus show up in the comparison.
    canvas.show(tabs.tab, {4, 4, 292, 142});
    test::expectMatchesGolden(canvas.bitMap(), "tabs");
    ui::disposeObject(tabs.tab);
}

} // namespace
