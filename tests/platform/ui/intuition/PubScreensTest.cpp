/*
 * Tests the list of public screens: finding a free name on it, locking screens by name, and the
 * default screen that exists only while someone holds it. A screen's name is on the list from its
 * opening, but it can be locked only once pubScreenStatus has made it public. Locks are counted
 * and keep a screen from closing, so each test gives back what it took before the fixture closes
 * the screens that remain.
 */
#include "platform/ui/intuition/PubScreens.h"

#include "platform/display/ColorMap.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "tests/support/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ui {
namespace {

class PubScreensTest : public ::testing::Test {
protected:
    ~PubScreensTest() override
    {
        // Runs before the member headlessDisplay is destroyed, so the screens close while their
        // display still exists.
        for (detail::ScreenState* state : detail::openScreens())
            closeScreen(&state->record);
    }

    static Screen* openNamed(const char* name)
    {
        const TagItem tags[] = {{SA_Type, PUBLICSCREEN}, {SA_PubName, reinterpret_cast<uintptr_t>(name)},
            {SA_Title, reinterpret_cast<uintptr_t>("Zel")}, {TAG_DONE, 0}};
        Screen* screen = openScreenTags(tags);
        // Opening with PUBLICSCREEN is not enough for others to lock the screen; clearing the
        // status makes it public.
        pubScreenStatus(screen, 0);
        return screen;
    }

    // The first of base.1 to base.5 that no screen on the list has, as the game looks for one.
    static std::optional<std::string> nextFreeName(const std::string& base)
    {
        List* list = lockPubScreenList();
        // A refused lock gives the same empty result as five taken names, and there is then
        // nothing to unlock.
        if (!list)
            return std::nullopt;
        std::optional<std::string> free;
        // With Zel.1 and Zel.2 on the list, n = 3 is the first candidate that no node matches, and
        // the loop ends there.
        for (int n = 1; n <= 5 && !free; ++n) {
            const std::string candidate = base + "." + std::to_string(n);
            bool taken = false;
            for (Node* node = getHead(list); node; node = getSucc(node))
                taken = taken || candidate == node->ln_Name;
            if (!taken)
                free = candidate;
        }
        // The list is given back on this path whether or not a name was found. The result is a
        // string of its own and does not depend on the nodes.
        unlockPubScreenList();
        return free;
    }

    test::HeadlessDisplay headlessDisplay;
};

TEST_F(PubScreensTest, TheNextFreeNameIsFoundThroughTheList)
{
    ASSERT_TRUE(openNamed("Zel.1"));
    ASSERT_TRUE(openNamed("Zel.2"));
    EXPECT_EQ(nextFreeName("Zel"), "Zel.3");
}

TEST_F(PubScreensTest, APrivateScreenHoldsItsNameOnTheList)
{
    // Without SA_Type the screen stays private, yet its name is already taken for the search.
    const TagItem tags[] = {{SA_PubName, reinterpret_cast<uintptr_t>("Zel.1")}, {TAG_DONE, 0}};
    Screen* screen = openScreenTags(tags);
    ASSERT_TRUE(screen);
    EXPECT_EQ(nextFreeName("Zel"), "Zel.2");
    EXPECT_EQ(lockPubScreen("Zel.1"), nullptr) << "private until made public";
    EXPECT_EQ(pubScreenStatus(screen, 0), 1u);
    EXPECT_EQ(lockPubScreen("Zel.1"), screen);
    // Unlocks by the screen instead of the name. A lock still held would make the fixture's
    // closing fail.
    unlockPubScreen(nullptr, screen);
}

TEST_F(PubScreensTest, FiveNamesTakenLeaveNoneFreeAndAClosedScreenFreesItsName)
{
    Screen* screens[5];
    for (int n = 0; n < 5; ++n)
        ASSERT_TRUE(screens[n] = openNamed(("Zel." + std::to_string(n + 1)).c_str()));
    EXPECT_EQ(nextFreeName("Zel"), std::nullopt);
    ASSERT_TRUE(closeScreen(screens[1]));
    // The gap at 2 is found again although 3 to 5 are still taken, as the search starts from 1
    // each time.
    EXPECT_EQ(nextFreeName("Zel"), "Zel.2");
}

TEST_F(PubScreensTest, TheListNodesDescribeTheirScreens)
{
    Screen* screen = openNamed("Zel.1");
    List* list = lockPubScreenList();
    ASSERT_TRUE(list);
    // The cast relies on psn_Node being the first member of PubScreenNode, so that both have the
    // same address.
    auto* node = reinterpret_cast<PubScreenNode*>(getHead(list));
    ASSERT_TRUE(node);
    EXPECT_STREQ(node->psn_Node.ln_Name, "Zel.1");
    EXPECT_EQ(node->psn_Screen, screen);
    EXPECT_EQ(node->psn_Flags, 0);
    ASSERT_EQ(lockPubScreen("Zel.1"), screen);
    // The node is the live record, not a snapshot: its count follows the lock and unlock made
    // while the list is held.
    EXPECT_EQ(node->psn_VisitorCount, 1);
    unlockPubScreen("Zel.1", nullptr);
    EXPECT_EQ(node->psn_VisitorCount, 0);
    unlockPubScreenList();
}

TEST_F(PubScreensTest, ARefusedListLockGivesNull)
{
    testing::FaultPlan plan;
    // The final 2 covers both refused calls: the direct one and the one inside nextFreeName.
    plan.fail("lockPubScreenList", {}, 0, 2);
    EXPECT_EQ(lockPubScreenList(), nullptr);
    EXPECT_EQ(nextFreeName("Zel"), std::nullopt);
}

TEST_F(PubScreensTest, TheDefaultPublicScreenOpensOnDemandAndClosesWithItsLastLock)
{
    Screen* workbench = lockPubScreen(nullptr);
    ASSERT_TRUE(workbench);
    EXPECT_EQ(workbench->Width, 800);
    EXPECT_EQ(workbench->Height, 600);
    EXPECT_EQ(getVPModeID(&workbench->ViewPort), 0x10C80258u);
    EXPECT_EQ(workbench->ViewPort.ColorMap->argb(0), 0xFF888888u);
    EXPECT_EQ(workbench->ViewPort.ColorMap->argb(1), 0xFF000000u);
    EXPECT_EQ(workbench->ViewPort.ColorMap->argb(2), 0xFFFFFFFFu);
    EXPECT_EQ(workbench->ViewPort.ColorMap->argb(3), 0xFF6688FFu);
    EXPECT_EQ(workbench->Font->ta_YSize, 14);
    // These two calls take locks of their own, which makes three with the first. All three have to
    // be given back.
    EXPECT_EQ(lockPubScreen(DEFAULT_PUBSCREEN_NAME), workbench) << "it is public by its name";
    EXPECT_EQ(lockPubScreen(nullptr), workbench) << "and opened once";

    unlockPubScreen(nullptr, workbench);
    unlockPubScreen(DEFAULT_PUBSCREEN_NAME, nullptr);
    EXPECT_EQ(detail::openScreens().size(), 1u);
    // With neither name nor screen the default public screen is meant. This is the third unlock,
    // and the one that closes it.
    unlockPubScreen(nullptr, nullptr);
    EXPECT_TRUE(detail::openScreens().empty()) << "closed with its last lock";
}

TEST_F(PubScreensTest, TheDefaultScreensOpeningIsNoCallOfItsOwn)
{
    testing::CallRecorder recorder;
    Screen* workbench = lockPubScreen(nullptr);
    ASSERT_TRUE(workbench);
    // The screen is opened inside the lock call, but no openScreenTags may appear among the
    // recorded names.
    EXPECT_EQ(recorder.names(), std::vector<std::string>{"lockPubScreen"});
    unlockPubScreen(nullptr, workbench);
}

TEST_F(PubScreensTest, WithoutADisplayThereIsNoDefaultPublicScreen)
{
    headlessDisplay.removeDisplay();
    EXPECT_EQ(lockPubScreen(nullptr), nullptr);
    EXPECT_EQ(lockPubScreen("Zel.1"), nullptr);
    // Unlocking is accepted even though no default screen was ever opened.
    unlockPubScreen(nullptr, nullptr);
}

} // namespace
} // namespace ui
