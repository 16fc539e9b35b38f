/*
 * Checks which display modes a ScreenMode takes, calls usable and offers, and how it runs the mode
 * requester. The first tests use plain values and tables of cases. The requester tests queue user
 * actions in a UserScript before calling request, because that call does not return until the
 * requester is answered or the program ends; the wait inside it runs the queued steps. A
 * CallRecorder shows what reached the layer, and a FaultPlan makes chosen layer calls fail.
 */
#include "gui/toolkit/ScreenMode.h"

#include "tests/Watchdog.h"
#include "tests/gui/toolkit/TestObjects.h"
#include "tests/gui/toolkit/RecordedTags.h"
#include "tests/platform/ui/requesters/RequesterUser.h"
#include "tests/support/HeadlessDisplay.h"

#include "platform/Signals.h"
#include "platform/display/DisplayMode.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Pairs;
using test::address;
using display::ModeKind;
using display::makeDisplayId;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;
using ui::testing::Headless;

const uint32_t WINDOW_800 = makeDisplayId(ModeKind::Window, 800, 600);
const uint32_t WINDOW_1024 = makeDisplayId(ModeKind::Window, 1024, 768);

// The program's wait while the requester is up: each wait step settles the display and does
// what the user does next, or ends the program.
class UserScript {
public:
    // The wait stays attached for the whole life of the script, so a script has to exist before
    // the request it answers.
    explicit UserScript(Headless& headless)
        : m_user(headless)
        , m_bit(platform::allocSignal())
    {
        ui::attachWait(m_bit, [this] { return step(); });
    }
    // The wait is detached first, while the bit is still allocated and the steps it would run
    // still exist; the members go after this body.
    ~UserScript()
    {
        ui::detachWait();
        platform::freeSignal(m_bit);
    }
    // The attached wait and the queued steps hold this pointer, and the signal bit is freed once,
    // so a copy must not exist.
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;

    // Queues one action. The display settles before it, so the action sees the requester as drawn,
    // and again after it, so the effects of a click are worked off before the wait goes on.
    // Returning true keeps the program running.
    void then(std::function<void(test::RequesterUser&)> action)
    {
        m_steps.push_back([this, action] {
            m_user.headless().settle();
            action(m_user);
            m_user.headless().settle();
            return true;
        });
    }
    void thenProgramEnds()
    {
        m_steps.push_back([] { return false; });
    }
    // A step leaves the queue before it runs, so this is already true during the last one. Tests
    // ask after request returns, to show that the requester did not close before the script was
    // through.
    bool finished() const noexcept { return m_steps.empty(); }

private:
    // Answers one wait of the requester. An empty queue here means that the requester outlived its
    // script: the test is marked as failed and false ends the wait, which would otherwise have
    // nothing to finish it.
    bool step()
    {
        if (m_steps.empty()) {
            ADD_FAILURE() << "the requester is still up after the script";
            return false;
        }
        // The step is taken out of the vector before it runs, so an action may queue further steps
        // without moving the function that is being executed.
        const std::function<bool()> next = std::move(m_steps.front());
        m_steps.erase(m_steps.begin());
        return next();
    }

    test::RequesterUser m_user;
    int m_bit;
    std::vector<std::function<bool()>> m_steps;
};

// The requester's line for a mode.
std::string modeText(const display::ModeInfo& mode)
{
    // The byte D7 is the multiplication sign in Latin-1, not UTF-8. The space after it also ends
    // the hex escape, which would otherwise swallow any hex digits that follow.
    return std::to_string(mode.width) + " \xD7 " + std::to_string(mode.height)
        + (mode.kind == ModeKind::Window ? " window" : " full screen");
}

// Picks the mode lines out of all the requester's texts by their multiplication sign, keeping
// their order; button and checkbox labels drop out.
std::vector<std::string> modeLines(const std::vector<std::string>& texts)
{
    std::vector<std::string> lines;
    for (const std::string& text : texts)
        if (text.find(" \xD7 ") != std::string::npos)
            lines.push_back(text);
    return lines;
}

// The state of a ScreenMode as plain values, so that one comparison covers all five and shows a
// field changed by mistake.
struct ModeFields {
    uint32_t displayId;
    uint32_t width;
    uint32_t height;
    uint32_t depth;
    bool autoScroll;

    bool operator==(const ModeFields&) const = default;
};

ModeFields fieldsOf(const ScreenMode& mode)
{
    return {mode.getDisplayId(), mode.getWidth(), mode.getHeight(), mode.getDepth(), mode.isAutoScroll()};
}

} // namespace

TEST(ScreenModeTest, DefaultsAreNoModeAt800By600By24WithoutAutoScroll)
{
    ScreenMode mode;
    // The default size and depth already meet the limits for a usable mode, so the missing id
    // alone makes it unusable.
    EXPECT_EQ(fieldsOf(mode), (ModeFields{0xFFFFFFFF, 800, 600, 24, false}));
    EXPECT_FALSE(mode.isUsable());
}

TEST(ScreenModeTest, UsableOnlyWithAModeAtLeast800By600AndExactly24Deep)
{
    struct Case {
        const char* description;
        uint32_t width;
        uint32_t height;
        uint32_t depth;
        bool usable;
    };
    // The cases sit on both sides of each limit: 799 and 599 fail where 800 and 600 pass, and
    // depths of 16 and 32 both fail. The last width would be -1 as a signed number, so it passes
    // only if the comparison is unsigned.
    const Case cases[] = {
        {"800 x 600 x 24", 800, 600, 24, true},
        {"1920 x 1200 x 24", 1920, 1200, 24, true},
        {"799 wide", 799, 600, 24, false},
        {"599 high", 800, 599, 24, false},
        {"depth 16", 800, 600, 16, false},
        {"depth 32", 800, 600, 32, false},
        {"no size at all", 0, 0, 0, false},
        {"a width that is negative as a signed number", 0xFFFFFFFF, 600, 24, true},
    };
    Headless headless;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ScreenMode mode;
        mode.setSize(c.width, c.height, c.depth);
        EXPECT_FALSE(mode.isUsable()) << "no mode id yet";
        // Taking the id must leave the size alone: the 799 wide case is still expected to be
        // unusable after an 800 x 600 mode is set.
        ASSERT_EQ(mode.setDisplayId(WINDOW_800), 0u);
        EXPECT_EQ(mode.isUsable(), c.usable);
    }
}

TEST(ScreenModeTest, AnIdIsTakenOnlyWhenTheDisplayCanShowIt)
{
    struct Case {
        const char* description;
        uint32_t displayId;
        bool taken;
    };
    const Case cases[] = {
        {"a window that fits the desktop", WINDOW_1024, true},
        {"the whole desktop", makeDisplayId(ModeKind::FullScreen, 1280, 1024), true},
        {"a window larger than the desktop", makeDisplayId(ModeKind::Window, 1920, 1080), false},
        {"no mode at all", 0x30C80258, false},
        {"the invalid id", 0xFFFFFFFF, false},
    };
    Headless headless; // a desktop of 1280 x 1024
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ScreenMode mode;
        // Starting from a valid id tells a refusal that keeps the old id from one that resets it
        // to the invalid id.
        ASSERT_EQ(mode.setDisplayId(WINDOW_800), 0u);
        const uint32_t reason = mode.setDisplayId(c.displayId);
        EXPECT_EQ(reason == 0, c.taken);
        EXPECT_EQ(mode.getDisplayId(), c.taken ? c.displayId : WINDOW_800) << "a refused id leaves the one before";
    }
}

TEST(ScreenModeTest, TheFilterLetsThroughOnlyModesOfAtLeast800By600)
{
    struct Case {
        const char* description;
        uint32_t displayId;
        bool offered;
    };
    const Case cases[] = {
        {"a 1024 x 768 window", WINDOW_1024, true},
        {"800 x 600 full screen", makeDisplayId(ModeKind::FullScreen, 800, 600), true},
        {"640 wide", makeDisplayId(ModeKind::Window, 640, 768), false},
        {"599 high", makeDisplayId(ModeKind::Window, 1024, 599), false},
        {"no mode at all", 0x30C80258, false},
        {"the invalid id", 0xFFFFFFFF, false},
    };
    // No display is set up here, so the filter has to judge by the id alone. The id travels in the
    // hook's message argument as the pointer's value, widened first to the size of a pointer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(ScreenMode::filterMode(nullptr, nullptr, reinterpret_cast<void*>(uintptr_t{c.displayId})) != 0, c.offered);
    }
}

TEST(ScreenModeTest, OverTheLayersModeTableTheFilterRefusesOnlyTheSmallDesktopSizes)
{
    struct Case {
        display::DesktopSize desktop;
        bool someRefused; // the desktop's own size is below 800 x 600
    };
    // The second desktop is too low and the third too narrow, so each limit is tried by itself. On
    // the first, the whole table has to pass.
    const Case cases[] = {
        {{1920, 1080}, false},
        {{1000, 560}, true},
        {{700, 900}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop.width) + " x " + std::to_string(c.desktop.height));
        const std::vector<display::ModeInfo> table = display::modeTable(c.desktop);
        std::vector<uint32_t> expected;
        std::vector<uint32_t> offered;
        for (const display::ModeInfo& info : table) {
            // The expected list comes from the sizes in the table, while the filter sees just the
            // ids; both keep the table's order, so the lists can be compared directly.
            if (info.width >= 800 && info.height >= 600)
                expected.push_back(info.displayId);
            if (ScreenMode::filterMode(nullptr, nullptr, reinterpret_cast<void*>(uintptr_t{info.displayId})))
                offered.push_back(info.displayId);
        }
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(offered.size() < table.size(), c.someRefused);
    }
}

TEST(ScreenModeTest, OnAWindowTheRequesterOffersTheLargeEnoughModesFromTheScreensOwn)
{
    Watchdog watchdog;
    Headless::Options options;
    // The screen opens in this mode rather than the default one, so the line selected at the start
    // must come from the screen and not from the new ScreenMode.
    options.displayId = WINDOW_1024;
    Headless headless(options);
    const TagItem ownerTags[] = {{ui::WA_PubScreen, address(headless.screen())}, {ui::WA_Activate, 1}, {TAG_END, 0}};
    ui::Window* owner = ui::openWindowTagList(ownerTags);
    ASSERT_NE(owner, nullptr);
    std::vector<std::string> expected;
    for (const display::ModeInfo& info : headless.backend().modes())
        if (info.width >= 800 && info.height >= 600)
            expected.push_back(modeText(info));
    ASSERT_FALSE(expected.empty());
    const uint32_t chosen = makeDisplayId(ModeKind::FullScreen, 1024, 768);

    UserScript script(headless);
    // An ASSERT that fails in here leaves only this step; the request and the later steps still
    // run.
    script.then([&](test::RequesterUser& user) {
        EXPECT_TRUE(owner->Flags & ui::WFLG_BUSY) << "the window sleeps";
        EXPECT_EQ(ui::activeWindow()->WScreen, headless.screen());
        // The list shows its first rows.
        const std::vector<std::string> shown = modeLines(user.texts());
        ASSERT_FALSE(shown.empty());
        ASSERT_LE(shown.size(), expected.size());
        // Only part of the list may be visible, so the rows shown are compared with as many
        // entries from the start of the expected list.
        EXPECT_EQ(shown, std::vector<std::string>(expected.begin(), expected.begin() + static_cast<long>(shown.size())));
        EXPECT_EQ(user.texts(true), std::vector<std::string>{"1024 \xD7 768 window"}) << "the screen's own mode, autoscroll off";
        EXPECT_TRUE(user.shows("Autoscroll"));
        user.click("1024 \xD7 768 full screen");
    });
    script.then([](test::RequesterUser& user) { user.click("Autoscroll"); });
    script.then([](test::RequesterUser& user) { user.click("OK"); });
    ScreenMode mode;
    EXPECT_TRUE(mode.request(owner));
    // All the fields come from the user's choice: the full screen line was clicked, and one click
    // on Autoscroll turned it on from off.
    EXPECT_EQ(fieldsOf(mode), (ModeFields{chosen, 1024, 768, 24, true}));
    EXPECT_TRUE(mode.isUsable());
    EXPECT_FALSE(owner->Flags & ui::WFLG_BUSY);
    EXPECT_TRUE(script.finished());
    ui::closeWindow(owner);
}

TEST(ScreenModeTest, AToolkitWindowLendsItsIntuitionWindowAndACancelChangesNothing)
{
    Watchdog watchdog;
    Headless headless;
    const TagItem windowTags[] = {{ui::WA_PubScreen, address(headless.screen())}, {ui::WA_Width, 300},
        {ui::WA_Height, 200}, {ui::WA_Activate, 1}, {TAG_END, 0}};
    test::TestWindow window("window.class", windowTags);
    ui::Msg open{ui::WM_OPEN};
    auto* opened = reinterpret_cast<ui::Window*>(ui::doMethod(window.getObject(), &open));
    ASSERT_NE(opened, nullptr);
    ScreenMode mode;
    ASSERT_EQ(mode.setDisplayId(WINDOW_1024), 0u);
    // These values differ from both the defaults and the size of the 1024 x 768 mode, so a cancel
    // that wrote back the clicked mode would show in the fields.
    mode.setSize(900, 700, 16);
    mode.setAutoScroll(true);

    UserScript script(headless);
    script.then([&](test::RequesterUser& user) {
        EXPECT_TRUE(opened->Flags & ui::WFLG_BUSY);
        // The requester starts from the screen's 800 x 600 mode, although the ScreenMode itself
        // holds the 1024 x 768 id.
        EXPECT_EQ(user.texts(true), std::vector<std::string>{"800 \xD7 600 window"});
        user.click("1024 \xD7 768 window");
    });
    script.then([](test::RequesterUser& user) { user.click("Cancel"); });
    EXPECT_FALSE(mode.request(window));
    EXPECT_EQ(fieldsOf(mode), (ModeFields{WINDOW_1024, 900, 700, 16, true}));
    EXPECT_TRUE(script.finished());
    ui::Msg close{ui::WM_CLOSE};
    ui::doMethod(window.getObject(), &close);
}

TEST(ScreenModeTest, WithoutAWindowItOpensOnTheDefaultPublicScreenLockedWhileItIsUp)
{
    Watchdog watchdog;
    Headless headless;
    ScreenMode mode;
    ASSERT_EQ(mode.setDisplayId(WINDOW_1024), 0u);
    UserScript script(headless);
    script.then([](test::RequesterUser&) {
        ASSERT_NE(ui::activeWindow(), nullptr);
        EXPECT_STREQ(ui::activeWindow()->WScreen->Title, "Workbench");
    });
    script.thenProgramEnds();
    // Made just before the request, so the names hold none of the calls from the setup.
    CallRecorder recorder;
    EXPECT_FALSE(mode.request()) << "the end of the program cancels";
    EXPECT_EQ(fieldsOf(mode), (ModeFields{WINDOW_1024, 800, 600, 24, false}));
    const std::vector<std::string> names = recorder.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "lockPubScreen"), 1);
    ASSERT_FALSE(names.empty());
    // The unlock has to be the last recorded call: the screen may not be released while the
    // requester still needs it.
    EXPECT_EQ(names.back(), "unlockPubScreen");
    EXPECT_TRUE(script.finished());
}

// The requester as the layer is handed it: made with its settings, then run where it opens (the
// window, asleep meanwhile, or the default public screen it shows on) from the screen's own mode.
TEST(ScreenModeTest, TheRequesterIsMadeAndRunWithItsTags)
{
    Watchdog watchdog;
    Headless headless;
    const TagItem ownerTags[] = {{ui::WA_PubScreen, address(headless.screen())}, {ui::WA_Activate, 1}, {TAG_END, 0}};
    ui::Window* owner = ui::openWindowTagList(ownerTags);
    ASSERT_NE(owner, nullptr);
    const Pairs from = {{0x80080064, WINDOW_800}, {0x80080065, 800}, {0x80080066, 600}};
    // The null needs the cast because both entries of the list must have the same type for the
    // loop to deduce it.
    for (ui::Window* window : {owner, static_cast<ui::Window*>(nullptr)}) {
        SCOPED_TRACE(window ? "on a window" : "on the default public screen");
        UserScript script(headless);
        // The test does not choose the screen in the run without a window, so the step notes where
        // the requester opened, and the tags are checked against it afterwards.
        ui::Screen* shownOn = nullptr;
        script.then([&](test::RequesterUser&) { shownOn = ui::activeWindow()->WScreen; });
        script.thenProgramEnds();
        ScreenMode mode;
        CallRecorder recorder;
        EXPECT_FALSE(window ? mode.request(window) : mode.request());
        const auto made = recorder.callsNamed("allocAslRequest");
        ASSERT_EQ(made.size(), 1u);
        // Eleven tags are compared as whole pairs. The twelfth holds the address of a hook the
        // test does not know, so just its tag number is checked.
        ASSERT_EQ(made[0].tags.size(), 12u);
        EXPECT_EQ(Pairs(made[0].tags.begin(), made[0].tags.begin() + 11), (Pairs{
            {0x80080084, 1}, {0x80080083, 1}, {0x8008002A, 1}, {0x8008006D, 1}, {0x8008006E, 1}, {0x80080071, 1},
            {0x80080074, 800}, {0x80080076, 600}, {0x80080078, 24}, {0x80080079, 24}, {0x80080069, 0}}));
        EXPECT_EQ(made[0].tags[11].first, 0x8008007Au) << "the filter hook";
        const auto runs = recorder.callsNamed("aslRequest");
        ASSERT_EQ(runs.size(), 1u);
        // Keeps the two splits below within the list. The last three tags give the starting mode
        // and those before them say where to open: two with a window, five in all, or one without,
        // four in all.
        ASSERT_GE(runs[0].tags.size(), 3u);
        const Pairs where = window ? Pairs{{0x80080002, address(window)}, {0x8008002B, 1}}
                                   : Pairs{{0x80080028, address(shownOn)}};
        EXPECT_EQ(Pairs(runs[0].tags.begin(), runs[0].tags.end() - 3), where);
        EXPECT_EQ(Pairs(runs[0].tags.end() - 3, runs[0].tags.end()), from);
    }
    ui::closeWindow(owner);
}

// A requester that cannot open counts as cancelled: the start then ends with "No valid screen
// mode available".
TEST(ScreenModeTest, NoDefaultPublicScreenToLockIsACancel)
{
    // One object goes through both failures, so the check at the end shows that neither of them
    // changed a field.
    ScreenMode mode;
    {
        SCOPED_TRACE("the screen is refused");
        Headless headless;
        FaultPlan faults;
        faults.fail("lockPubScreen");
        EXPECT_FALSE(mode.request());
        // Shows that the planned failure was really reached, so the refusal came from the lock and
        // not from an earlier step.
        EXPECT_TRUE(faults.spent());
    }
    {
        SCOPED_TRACE("there is no display");
        test::HeadlessDisplay display;
        display.removeDisplay();
        EXPECT_FALSE(mode.request());
    }
    EXPECT_EQ(fieldsOf(mode), (ModeFields{0xFFFFFFFF, 800, 600, 24, false}));
}

TEST(ScreenModeTest, TheHookIsASystemObjectOfTheModeFilter)
{
    Headless headless;
    // The recorder starts before the object is made, since the hook is allocated in the
    // constructor. The inner block then ends the object's life, so that the free can be counted
    // too.
    CallRecorder recorder;
    {
        ScreenMode mode;
        const auto allocations = recorder.callsNamed("allocSysObject");
        ASSERT_EQ(allocations.size(), 1u);
        EXPECT_EQ(allocations[0].method, ui::ASOT_HOOK);
        EXPECT_EQ(allocations[0].tags, (Pairs{{ui::ASOHOOK_Entry, reinterpret_cast<uintptr_t>(&ScreenMode::filterMode)}}));
    }
    EXPECT_EQ(recorder.callsNamed("freeSysObject").size(), 1u);
    // Planned after the first object is gone, so the failure meets the constructor below, which
    // must throw rather than leave an object without a hook.
    FaultPlan faults;
    faults.fail("allocSysObject");
    EXPECT_THROW(ScreenMode(), std::bad_alloc);
}
