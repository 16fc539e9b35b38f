/*
 * Checks a click tab built over a group of pages: the tags used to create it, the labels it shows,
 * who disposes what, and the gadget ids in an open window. Buttons go into pages, pages into a
 * group, and the group into a tab, which then becomes the group's container. The tab takes its
 * labels from the pages present when it is made, so the pages must be added first. Where the
 * recorder is started or cleared decides which calls a test sees.
 */
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionPage.h"
#include "gui/toolkit/ReActionPageGroup.h"
#include "gui/toolkit/ReActionTab.h"
#include "gui/toolkit/ReActionWindow.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/ClickTabGadget.h"
#include "platform/ui/classes/LabelNodes.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/PageGadget.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include "tests/gui/toolkit/RecordedTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using test::Pairs;
using test::address;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

// The order matters: it fixes the page order and the tab numbers, from 0 for "General" to 4 for
// "Thanks".
const std::string TITLES[] = {"General", "Rules", "Credits", "Licence", "Thanks"};

// A group of the five titled pages, each holding one button.
struct FivePages {
    FivePages()
    {
        for (const std::string& title : TITLES) {
            auto page = ReActionPage::create(title);
            auto button = ReActionButton::create(title);
            page->add(button);
            // A further reference to each button, letting tests reach it by page index. A test
            // about lifetimes has to clear this list first.
            buttons.push_back(button);
            group->addPage(page);
        }
    }

    // Member initialisers run before the constructor's body, so the group exists before its first
    // page and is the first object a recorder sees.
    std::shared_ptr<ReActionPageGroup> group = ReActionPageGroup::create();
    std::vector<std::shared_ptr<ReActionButton>> buttons;
};

// The tabs' texts and numbers, in list order.
std::vector<std::pair<std::string, int32_t>> tabsOf(const ReActionTab& tab)
{
    uintptr_t labels = 0;
    // ASSERT_TRUE cannot be used in a function that returns a value. If the query leaves labels at
    // 0, the null list simply yields no tabs.
    EXPECT_TRUE(ui::getAttr(ui::CLICKTAB_Labels, tab.getObject(), &labels));
    std::vector<std::pair<std::string, int32_t>> tabs;
    auto* list = reinterpret_cast<ui::List*>(labels);
    for (ui::Node* node = list ? ui::getHead(list) : nullptr; node; node = ui::getSucc(node)) {
        const ui::LabelNode* label = ui::labelNode(node, ui::LabelKind::ClickTab);
        if (label)
            tabs.emplace_back(label->text, label->number);
    }
    return tabs;
}


} // namespace

TEST(ReActionTabTest, AGroupIsADeferredPageGadgetThatTakesEachPageInOrder)
{
    CallRecorder recorder;
    // Built after the recorder on purpose, since the test examines the calls that create and fill
    // the group.
    FivePages pages;
    const auto made = recorder.callsNamed("newObject");
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made[0].className, ui::PAGE_CLASS_NAME);
    EXPECT_EQ(made[0].tags, (Pairs{{ui::LAYOUT_DeferLayout, 1}}));
    std::vector<Pairs> added;
    // Keeps the calls whose first tag is PAGE_Add, leaving out other attribute changes. The empty
    // check protects front().
    for (const Pairs& tags : test::setTags(recorder))
        if (!tags.empty() && tags.front().first == ui::PAGE_Add)
            added.push_back(tags);
    ASSERT_EQ(added.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(added[i], (Pairs{{ui::PAGE_Add, address(pages.group->getPages()[i]->getObject())}}));
        EXPECT_EQ(pages.group->getPages()[i]->getTitle(), TITLES[i]);
        EXPECT_EQ(ui::containerOf(pages.group->getPages()[i]->getObject()), pages.group->getObject());
    }
}

TEST(ReActionTabTest, ATabOverFivePagesHasFiveTabsInOrderAndShowsTheFirst)
{
    FivePages pages;
    CallRecorder recorder;
    auto tab = ReActionTab::create(pages.group);
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, ui::CLICKTAB_CLASS_NAME);
    ASSERT_EQ(made[0].tags.size(), 3u);
    // The address of the label list is not known here, so only the tag is compared; tabsOf checks
    // the contents below.
    EXPECT_EQ(made[0].tags[0].first, ui::CLICKTAB_Labels);
    EXPECT_EQ(made[0].tags[1], std::make_pair(ui::CLICKTAB_PageGroup, address(pages.group->getObject())));
    EXPECT_EQ(made[0].tags[2], std::make_pair(ui::CLICKTAB_Current, uintptr_t{0}));
    EXPECT_EQ(tabsOf(*tab), (std::vector<std::pair<std::string, int32_t>>{
                                {"General", 0}, {"Rules", 1}, {"Credits", 2}, {"Licence", 3}, {"Thanks", 4}}));
    // Making the tab also binds the group to it, which decides who disposes the group later.
    EXPECT_EQ(ui::containerOf(pages.group->getObject()), tab->getObject());
}

TEST(ReActionTabTest, ATabOverAGroupWithoutPagesFailsWithNoPages)
{
    auto group = ReActionPageGroup::create();
    CallRecorder recorder;
    // Written out instead of using EXPECT_THROW so that the message can be checked too.
    try {
        ReActionTab::create(group);
        FAIL() << "a tab was made";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "no pages");
    }
    // The refusal comes before an object is requested, so there is nothing to undo and the group
    // stays unbound.
    EXPECT_TRUE(recorder.callsNamed("newObject").empty());
    EXPECT_EQ(ui::containerOf(group->getObject()), nullptr);
}

TEST(ReActionTabTest, ATabThatCannotBeMadeLeavesTheGroupAsItWas)
{
    FivePages pages;
    FaultPlan plan;
    // The pages already exist, so only the making of the click tab meets this fault.
    plan.fail("newObject", ui::CLICKTAB_CLASS_NAME);
    EXPECT_THROW(ReActionTab::create(pages.group), std::bad_alloc);
    // The group must not be bound before the click tab exists, or a failed creation would leave it
    // pointing at a container that was never made.
    EXPECT_EQ(ui::containerOf(pages.group->getObject()), nullptr);
    FaultPlan groupPlan;
    groupPlan.fail("newObject", ui::PAGE_CLASS_NAME);
    EXPECT_THROW(ReActionPageGroup::create(), std::bad_alloc);
}

TEST(ReActionTabTest, APageAddedAfterTheTabIsInTheGroupWithoutATab)
{
    FivePages pages;
    auto tab = ReActionTab::create(pages.group);
    const std::string late = "Late";
    pages.group->addPage(ReActionPage::create(late));
    EXPECT_EQ(pages.group->getPages().size(), 6u);
    // The labels are not rebuilt by addPage: the group now has six pages, while the tab still
    // shows the five it was made with.
    EXPECT_EQ(tabsOf(*tab).size(), 5u);
}

TEST(ReActionTabTest, TheLastHolderOfATabDisposesEachObjectOnceThroughTheClickTab)
{
    // Weak references watch the wrappers without keeping them alive.
    std::weak_ptr<ReActionPageGroup> group;
    std::vector<std::weak_ptr<ReActionButton>> buttons;
    CallRecorder recorder;
    {
        FivePages pages;
        group = pages.group;
        for (const auto& button : pages.buttons)
            buttons.push_back(button);
        auto tab = ReActionTab::create(pages.group);
        // Gives up the test's own references to the group and the buttons, so that the tab is what
        // keeps them alive until the block ends. The recorder is cleared last and therefore sees
        // just the final disposals.
        pages.group.reset();
        pages.buttons.clear();
        recorder.clear();
    }
    EXPECT_TRUE(group.expired());
    for (const auto& button : buttons)
        EXPECT_TRUE(button.expired());
    // The buttons by their wrappers, then the click tab, which takes the group and the pages
    // with it (a second disposal or one missing shows under the sanitizers).
    std::vector<std::string> classes;
    for (const auto& call : recorder.callsNamed("disposeObject"))
        classes.push_back(call.className);
    std::vector<std::string> expected(5, ui::BUTTON_CLASS_NAME);
    expected.push_back(ui::CLICKTAB_CLASS_NAME);
    EXPECT_EQ(classes, expected);
}

TEST(ReActionTabTest, AGroupOrPageNeverBoundIsDisposedByItsOwnWrapper)
{
    CallRecorder recorder;
    {
        auto group = ReActionPageGroup::create();
        const std::string title = "Alone";
        auto page = ReActionPage::create(title);
        recorder.clear();
    }
    // One disposal for the group and one for the page. They were never joined, so neither
    // container can dispose the other.
    EXPECT_EQ(recorder.callsNamed("disposeObject").size(), 2u);
}

TEST(ReActionTabTest, AttachingTheTabRegistersThePagesGadgetsInTheWindow)
{
    ui::testing::Headless headless;
    // Obtained outside the block and freed after it, so the draw info outlives the root layout
    // created with it.
    ui::DrawInfo* drawInfo = ui::getScreenDrawInfo(headless.screen());
    {
        FivePages pages;
        auto tab = ReActionTab::create(pages.group);
        auto root = ReActionRootLayout::create(drawInfo);
        root->add(tab);
        ReActionWindow window(headless.screen(), false);
        window.setRootLayout(root);
        window.open();
        ASSERT_TRUE(window.isOpen());
        // Listed parent before child, the order in which attaching is expected to number them:
        // root, tab, group, then each page followed by its button.
        std::vector<uint16_t> ids = {ui::gadgetOf(root->getObject())->GadgetID,
            ui::gadgetOf(tab->getObject())->GadgetID, ui::gadgetOf(pages.group->getObject())->GadgetID};
        for (size_t i = 0; i < 5; ++i) {
            ids.push_back(ui::gadgetOf(pages.group->getPages()[i]->getObject())->GadgetID);
            ids.push_back(ui::gadgetOf(pages.buttons[i]->getObject())->GadgetID);
        }
        // Ids must be consecutive from the root's. With root at n, the tab has n+1, the group n+2,
        // and the "Rules" page n+5 with its button at n+6. The starting number itself is not
        // checked.
        for (size_t i = 1; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], ids[0] + i) << i;
        window.close();
    }
    ui::freeScreenDrawInfo(headless.screen(), drawInfo);
}
