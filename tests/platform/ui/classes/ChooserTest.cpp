/*
 * Checks how a chooser keeps its choice and how its drop-down list behaves under the mouse. The
 * first tests work on bare objects through attributes. The fixture puts one chooser with two
 * entries and one without any into a window, and its tests press, drag and release at points
 * worked out from the chooser's box. They then read the selected index, the reported releases and
 * the captured screen. The label nodes belong to the tests and must outlive the choosers that
 * refer to them.
 */
#include "Canvas.h"
#include "GadgetWindow.h"

#include "platform/display/BitMap.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/classes/ChooserGadget.h"
#include "platform/ui/testing/Headless.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::get;
using test::make;
using test::tagValue;
using ui::Object;

// The label list of a chooser, freed with it.
struct Labels {
    // Nodes are added at the tail, so the order of the texts is the index order: "Human" is 0 and
    // "Robot" is 1.
    explicit Labels(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts) {
            const TagItem tags[] = {{ui::CNA_Text, tagValue(text)}, {TAG_DONE, 0}};
            ui::addTail(&list, ui::allocChooserNode(tags));
        }
    }
    ~Labels()
    {
        // Each node is unlinked before it is freed, so the loop does not follow a link out of
        // freed memory. An empty list gives null at once.
        while (ui::Node* node = ui::remHead(&list))
            ui::freeChooserNode(node);
    }
    ui::List list;
};

// Returns a copy, which stays valid when the chooser changes its text or is disposed.
std::string shown(Object* chooser)
{
    return reinterpret_cast<const char*>(get(chooser, ui::GA_DumpText));
}

TEST(ChooserTest, SelectedStartsAtTheFirstEntryAndStaysInTheList)
{
    Labels labels{"Human", "Robot"};
    Object* chooser = make(ui::CHOOSER_CLASS_NAME, {{ui::CHOOSER_PopUp, 1}, {ui::CHOOSER_Labels, tagValue(&labels.list)}});
    EXPECT_EQ(get(chooser, ui::CHOOSER_Selected), 0u);
    EXPECT_EQ(shown(chooser), "Human");
    struct Case {
        uintptr_t asked;
        uintptr_t selected;
    };
    // The cases run on one object, each starting from the choice the last one left. With two
    // entries the highest index is 1, so 2 reads back as 1, and so does -1, which as an unsigned
    // number is far past the end.
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{uintptr_t(-1), 1}, Case{0, 0}}) {
        test::set(chooser, {{ui::CHOOSER_Selected, c.asked}});
        EXPECT_EQ(get(chooser, ui::CHOOSER_Selected), c.selected) << "asked " << c.asked;
    }
    ui::disposeObject(chooser);

    Object* empty = make(ui::CHOOSER_CLASS_NAME, {{ui::CHOOSER_Selected, 3}});
    EXPECT_EQ(get(empty, ui::CHOOSER_Selected), 0u) << "without entries";
    EXPECT_EQ(shown(empty), "");
    ui::disposeObject(empty);
}

// Taking the list away and giving it back is how a program changes the entries. The index 1 must
// survive the time without a list.
TEST(ChooserTest, ADetachedListKeepsTheChoice)
{
    Labels labels{"Human", "Robot"};
    Object* chooser = make(ui::CHOOSER_CLASS_NAME, {{ui::CHOOSER_Labels, tagValue(&labels.list)}, {ui::CHOOSER_Selected, 1}});
    test::set(chooser, {{ui::CHOOSER_Labels, 0}});
    test::set(chooser, {{ui::CHOOSER_Labels, tagValue(&labels.list)}});
    EXPECT_EQ(get(chooser, ui::CHOOSER_Selected), 1u);
    ui::disposeObject(chooser);
}

// A window with two choosers: the nations' "Human"/"Robot" one and one without entries.
class ChooserWindow : public ::testing::Test {
protected:
    enum : uint16_t { PLAYER = 1, NOTHING = 2 };

    void SetUp() override
    {
        player = make(ui::CHOOSER_CLASS_NAME, {{ui::GA_ID, PLAYER}, {ui::GA_RelVerify, 1}, {ui::CHOOSER_PopUp, 1},
                                               {ui::CHOOSER_Labels, tagValue(&labels.list)},
                                               {ui::CHOOSER_Justification, ui::CHJ_CENTER}});
        // Gets no labels at all, which is what the test for an empty chooser relies on.
        nothing = make(ui::CHOOSER_CLASS_NAME, {{ui::GA_ID, NOTHING}, {ui::GA_RelVerify, 1}});
        // Each CHILD_WeightedHeight applies to the child added just before it. A weight of 0 keeps
        // the choosers at their own height instead of stretching them over the window.
        Object* column = make(ui::LAYOUT_CLASS_NAME,
                              {{ui::LAYOUT_Orientation, ui::LAYOUT_ORIENT_VERT}, {ui::LAYOUT_SpaceOuter, 1},
                               {ui::LAYOUT_AddChild, tagValue(player)}, {ui::CHILD_WeightedHeight, 0},
                               {ui::LAYOUT_AddChild, tagValue(nothing)}, {ui::CHILD_WeightedHeight, 0}});
        window = std::make_unique<test::GadgetWindow>(headless, column, 240, 160);
    }

    // The screen point in the middle of the entry of the open list.
    void moveToEntry(int entry)
    {
        // The list begins one pixel below the chooser, past its frame line, with entries 18 pixels
        // high; 9 reaches the middle of one. Entry 1 is thus at height + 1 + 18 + 9 = height + 28.
        // This holds while the list opens downwards.
        const ui::Box box = test::boxOf(player);
        headless.move(window->screenX(player, box.width / 2), window->screenY(player, box.height + 1 + 18 * entry + 9));
    }

    // Leaves the mouse button held down; the caller decides where to release it.
    void pressOnChooser()
    {
        const ui::Box box = test::boxOf(player);
        headless.move(window->screenX(player, box.width / 2), window->screenY(player, box.height / 2));
        headless.press();
    }

    // Members are destroyed from the last to the first: the window with its choosers goes, then
    // the screen, and the labels last, when nothing refers to them any more.
    Labels labels{"Human", "Robot"};
    ui::testing::Headless headless;
    Object* player = nullptr;
    Object* nothing = nullptr;
    std::unique_ptr<test::GadgetWindow> window;
};

TEST_F(ChooserWindow, APickByMouseChangesTheChoiceAndReportsOnce)
{
    struct Way {
        const char* name;
        bool clickFirst; // a click opens the list, a second click picks; else press, drag, release
    };
    for (const Way& way : {Way{"drag", false}, Way{"click", true}}) {
        SCOPED_TRACE(way.name);
        // Puts the choice back to "Human", since the round before left it at "Robot" and a pick of
        // the same entry would prove nothing.
        test::set(player, {{ui::CHOOSER_Selected, 0}});
        pressOnChooser();
        if (way.clickFirst) {
            headless.release();
            moveToEntry(1);
            headless.press();
        } else {
            moveToEntry(1);
        }
        headless.release();
        EXPECT_EQ(get(player, ui::CHOOSER_Selected), 1u);
        EXPECT_EQ(shown(player), "Robot");
        // Exactly one report per round, also for the click way, whose first release merely opens
        // the list.
        EXPECT_EQ(window->gadgetUps(), std::vector<uint32_t>{PLAYER});
    }
}

TEST_F(ChooserWindow, AReleaseOutsideTheListPicksNothing)
{
    pressOnChooser();
    // Fifty pixels to the right of the window, so clear of both the chooser and its list.
    headless.move(window->window()->LeftEdge + window->window()->Width + 50, 400);
    headless.release();
    EXPECT_EQ(get(player, ui::CHOOSER_Selected), 0u);
    EXPECT_TRUE(window->gadgetUps().empty());
    // The list is gone: a release over where it was picks nothing either.
    moveToEntry(1);
    headless.press();
    headless.release();
    EXPECT_EQ(get(player, ui::CHOOSER_Selected), 0u);
    EXPECT_TRUE(window->gadgetUps().empty());
}

TEST_F(ChooserWindow, WithoutEntriesNothingOpens)
{
    // The two captures are compared with a tolerance of 0, so even one pixel left changed after
    // the click would show that something had opened.
    const auto before = headless.capture();
    ASSERT_TRUE(headless.clickGadget(window->window(), NOTHING));
    EXPECT_TRUE(window->gadgetUps().empty());
    const auto after = headless.capture();
    EXPECT_EQ(test::compareImages(*after, *before, 0).differentPixels, 0);
}

TEST_F(ChooserWindow, ClosingTheWindowClosesTheList)
{
    pressOnChooser();
    // A point 20 pixels across and 10 below the chooser lies in the first entry, which covers the
    // rows 1 to 18 under it. Its colour is taken while the list is open.
    const int x = window->screenX(player, 20);
    const int y = window->screenY(player, test::boxOf(player).height + 10);
    const uint32_t list = headless.capture()->pixelRow(y)[x];
    // Destroys the window while the mouse button is still down and the list open. The list lies
    // outside the window's own drawing, so it has to be taken away as well.
    window.reset();
    headless.settle();
    const auto after = headless.capture();
    EXPECT_NE(after->pixelRow(y)[x], list);
    // The last pixel of the 800 by 600 screen serves as a sample of the bare ground.
    EXPECT_EQ(after->pixelRow(y)[x], after->pixelRow(599)[799]) << "the screen's ground where the list stood";
}

TEST_F(ChooserWindow, WithoutRoomBelowTheListOpensAbove)
{
    // Moves the open window down so far that the list no longer fits below the chooser.
    const TagItem bottom[] = {{ui::WA_Top, 530}, {TAG_DONE, 0}};
    ui::setWindowAttrs(window->window(), bottom);
    headless.settle();
    // The list is 38 pixels high: two entries of 18 and a frame line above and below. If its lower
    // end stayed within the 600 rows, the test would check the wrong case, so it stops here.
    ASSERT_GT(window->screenY(player, test::boxOf(player).height + 38), 600) << "no room below";
    pressOnChooser();
    const uint32_t fill = 0xFF6688FF; // the FILL pen
    const int x = window->screenX(player, 20);
    const auto screen = headless.capture();
    // Opened above, the list covers the rows -38 to -1 relative to the chooser. Row -38 + 9 = -29
    // is inside its first entry, which is the chosen one and so drawn in the fill colour. The same
    // distance below the chooser must not show it.
    EXPECT_EQ(screen->pixelRow(window->screenY(player, -38 + 9))[x], fill) << "the chosen entry, first of the list";
    EXPECT_NE(screen->pixelRow(window->screenY(player, test::boxOf(player).height + 9))[x], fill);
    headless.release();
}

TEST_F(ChooserWindow, TheOpenListShowsInTheOverlay)
{
    pressOnChooser();
    moveToEntry(1);
    // Captured before the release, because the release would pick the entry and close the list.
    test::expectMatchesGolden(*headless.capture(), "chooser-open");
    headless.release();
}

} // namespace
