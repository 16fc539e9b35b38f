#include "gui/toolkit/ScreenMode.h"

#include "gui/toolkit/ModeRequesterCalls.h"
#include "tests/gui/toolkit/TestObjects.h"

#include "platform/display/DisplayMode.h"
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

using Pairs = std::vector<std::pair<uint32_t, uintptr_t>>;
using display::ModeKind;
using display::makeDisplayId;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;
using ui::testing::Headless;

const uint32_t WINDOW_800 = makeDisplayId(ModeKind::Window, 800, 600);
const uint32_t WINDOW_1024 = makeDisplayId(ModeKind::Window, 1024, 768);

Pairs pairsOf(const TagItem* tags)
{
    Pairs pairs;
    for (; tags && tags->ti_Tag != TAG_END; ++tags)
        pairs.emplace_back(tags->ti_Tag, tags->ti_Data);
    return pairs;
}

uintptr_t valueOf(const Pairs& pairs, uint32_t tag)
{
    const auto found = std::find_if(pairs.begin(), pairs.end(), [tag](const auto& pair) { return pair.first == tag; });
    return found == pairs.end() ? 0 : found->second;
}

uintptr_t address(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// Stands in for the layer's screen-mode requester while it lives: keeps the tags it is given,
// offers the modes the filter hook lets through and answers as the test says.
class FakeRequester {
public:
    FakeRequester()
    {
        m_previous = setModeRequesterCalls({
            [this](const TagItem* tags) -> void* {
                allocationTags = pairsOf(tags);
                return canAllocate ? this : nullptr;
            },
            [this](void*, const TagItem* tags) {
                runTags = pairsOf(tags);
                if (duringRun)
                    duringRun();
                return answer.has_value();
            },
            [this](const void*) { return *answer; },
            [this](void* requester) {
                EXPECT_EQ(requester, this);
                ++frees;
            },
        });
    }
    ~FakeRequester() { setModeRequesterCalls(std::move(m_previous)); }
    FakeRequester(const FakeRequester&) = delete;
    FakeRequester& operator=(const FakeRequester&) = delete;

    // The modes of the desktop's table that the filter hook of the allocation tags lets through.
    std::vector<uint32_t> offered(display::DesktopSize desktop)
    {
        auto* hook = reinterpret_cast<ui::Hook*>(valueOf(allocationTags, 0x8008007A));
        std::vector<uint32_t> ids;
        for (const display::ModeInfo& mode : display::modeTable(desktop))
            if (ui::callHookPkt(hook, this, reinterpret_cast<void*>(uintptr_t{mode.displayId})))
                ids.push_back(mode.displayId);
        return ids;
    }

    bool canAllocate = true;
    std::optional<ScreenModeChoice> answer; // none: the user cancels
    std::function<void()> duringRun;
    Pairs allocationTags;
    Pairs runTags;
    int frees = 0;

private:
    ModeRequesterCalls m_previous;
};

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(ScreenMode::filterMode(nullptr, nullptr, reinterpret_cast<void*>(uintptr_t{c.displayId})) != 0, c.offered);
    }
}

TEST(ScreenModeTest, TheRequesterGetsTheFilterHookThatOffersTheLayersLargeEnoughModes)
{
    struct Case {
        display::DesktopSize desktop;
        bool someRefused; // the desktop's own size is below 800 x 600
    };
    const Case cases[] = {
        {{1920, 1080}, false},
        {{1000, 560}, true},
        {{700, 900}, true},
    };
    Headless headless;
    FakeRequester requester;
    ScreenMode mode;
    ASSERT_FALSE(mode.request());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop.width) + " x " + std::to_string(c.desktop.height));
        const std::vector<display::ModeInfo> table = display::modeTable(c.desktop);
        std::vector<uint32_t> expected;
        for (const display::ModeInfo& info : table)
            if (info.width >= 800 && info.height >= 600)
                expected.push_back(info.displayId);
        const std::vector<uint32_t> offered = requester.offered(c.desktop);
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(offered.size() < table.size(), c.someRefused);
    }
}

TEST(ScreenModeTest, TheRequesterIsMadeWithTheTwelveTagsInOrder)
{
    Headless headless;
    FakeRequester requester;
    ScreenMode mode;
    mode.request();
    const uintptr_t hook = valueOf(requester.allocationTags, 0x8008007A);
    EXPECT_NE(hook, 0u);
    EXPECT_EQ(requester.allocationTags, (Pairs{
                                            {0x80080084, 1},   // activate
                                            {0x80080083, 1},   // pop to front
                                            {0x8008002A, 1},   // private IDCMP
                                            {0x8008006D, 1},   // width gadget
                                            {0x8008006E, 1},   // height gadget
                                            {0x80080071, 1},   // autoscroll gadget
                                            {0x80080074, 800}, // minimum width
                                            {0x80080076, 600}, // minimum height
                                            {0x80080078, 24},  // minimum depth
                                            {0x80080079, 24},  // maximum depth
                                            {0x80080069, 0},   // autoscroll starts off
                                            {0x8008007A, hook},
                                        }));
    EXPECT_EQ(requester.frees, 1);
}

TEST(ScreenModeTest, WithoutAWindowItOpensOnTheLockedDefaultScreenFromItsCurrentMode)
{
    Headless headless;
    FakeRequester requester;
    // Held by the test as well, so that the default screen stays the same one throughout.
    ui::Screen* workbench = ui::lockPubScreen(nullptr);
    ASSERT_NE(workbench, nullptr);
    CallRecorder recorder;
    std::vector<std::string> callsWhileShown;
    requester.duringRun = [&] { callsWhileShown = recorder.names(); };
    ScreenMode mode;
    ASSERT_EQ(mode.setDisplayId(WINDOW_1024), 0u);
    mode.request();

    EXPECT_EQ(requester.runTags, (Pairs{
                                     {0x80080028, address(workbench)},
                                     {0x80080064, WINDOW_800}, // the default screen's mode, not the object's
                                     {0x80080065, 800},
                                     {0x80080066, 600},
                                 }));
    EXPECT_EQ(callsWhileShown, (std::vector<std::string>{"allocSysObject", "lockPubScreen", "getScreenAttrs"}));
    EXPECT_EQ(recorder.names(),
        (std::vector<std::string>{"allocSysObject", "lockPubScreen", "getScreenAttrs", "unlockPubScreen"}))
        << "unlocked as soon as the requester returns";
    ui::unlockPubScreen(nullptr, workbench);
}

TEST(ScreenModeTest, WithAWindowItOpensOnThatScreenAndPutsTheWindowToSleep)
{
    Headless::Options options;
    options.displayId = WINDOW_1024;
    Headless headless(options);
    const TagItem windowTags[] = {{ui::WA_PubScreen, address(headless.screen())}, {ui::WA_Width, 300},
        {ui::WA_Height, 200}, {TAG_END, 0}};
    test::TestWindow window("window.class", windowTags);
    ui::Msg open{ui::WM_OPEN};
    auto* opened = reinterpret_cast<ui::Window*>(ui::doMethod(window.getObject(), &open));
    ASSERT_NE(opened, nullptr);
    FakeRequester requester;
    const Pairs expected{
        {0x80080002, address(opened)},
        {0x8008002B, 1},
        {0x80080064, WINDOW_1024},
        {0x80080065, 1024},
        {0x80080066, 768},
    };
    ScreenMode mode;
    {
        CallRecorder recorder;
        mode.request(opened);
        EXPECT_EQ(requester.runTags, expected) << "the Intuition window";
        EXPECT_TRUE(recorder.callsNamed("lockPubScreen").empty());
    }
    requester.runTags.clear();
    mode.request(window);
    EXPECT_EQ(requester.runTags, expected) << "the toolkit window's Intuition window";
    ui::Msg close{ui::WM_CLOSE};
    ui::doMethod(window.getObject(), &close);
}

TEST(ScreenModeTest, AChoiceIsCopiedInAndACancelChangesNothing)
{
    Headless headless;
    FakeRequester requester;
    ScreenMode mode;
    ASSERT_EQ(mode.setDisplayId(WINDOW_800), 0u);
    mode.setSize(900, 700, 16);
    mode.setAutoScroll(true);

    EXPECT_FALSE(mode.request());
    EXPECT_EQ(fieldsOf(mode), (ModeFields{WINDOW_800, 900, 700, 16, true})) << "cancelled";

    requester.answer = ScreenModeChoice{WINDOW_1024, 1024, 768, 24, 0};
    EXPECT_TRUE(mode.request());
    EXPECT_EQ(fieldsOf(mode), (ModeFields{WINDOW_1024, 1024, 768, 24, false}));
    EXPECT_TRUE(mode.isUsable());

    requester.answer = ScreenModeChoice{WINDOW_800, 800, 600, 24, 2};
    EXPECT_TRUE(mode.request());
    EXPECT_TRUE(mode.isAutoScroll()) << "any non-zero autoscroll word";
    EXPECT_EQ(requester.frees, 3);
}

TEST(ScreenModeTest, NoRequesterOrNoScreenToLockThrowsBadAlloc)
{
    Headless headless;
    ScreenMode mode;
    ASSERT_EQ(mode.setDisplayId(WINDOW_800), 0u);
    {
        SCOPED_TRACE("the program has handed in no requester");
        CallRecorder recorder;
        EXPECT_THROW(mode.request(), std::bad_alloc);
        EXPECT_TRUE(recorder.calls().empty());
    }
    FakeRequester requester;
    {
        SCOPED_TRACE("no requester can be made");
        requester.canAllocate = false;
        CallRecorder recorder;
        EXPECT_THROW(mode.request(), std::bad_alloc);
        EXPECT_TRUE(recorder.callsNamed("lockPubScreen").empty()) << "the requester comes first";
        EXPECT_EQ(requester.frees, 0);
    }
    {
        SCOPED_TRACE("the default public screen cannot be locked");
        requester.canAllocate = true;
        FaultPlan faults;
        faults.fail("lockPubScreen");
        EXPECT_THROW(mode.request(), std::bad_alloc);
        EXPECT_TRUE(requester.runTags.empty()) << "never shown";
        EXPECT_EQ(requester.frees, 1) << "the requester is freed";
    }
    EXPECT_EQ(fieldsOf(mode), (ModeFields{WINDOW_800, 800, 600, 24, false}));
}

TEST(ScreenModeTest, TheHookIsASystemObjectOfTheModeFilter)
{
    Headless headless;
    CallRecorder recorder;
    {
        ScreenMode mode;
        const auto allocations = recorder.callsNamed("allocSysObject");
        ASSERT_EQ(allocations.size(), 1u);
        EXPECT_EQ(allocations[0].method, ui::ASOT_HOOK);
        EXPECT_EQ(allocations[0].tags, (Pairs{{ui::ASOHOOK_Entry, reinterpret_cast<uintptr_t>(&ScreenMode::filterMode)}}));
    }
    EXPECT_EQ(recorder.callsNamed("freeSysObject").size(), 1u);
    FaultPlan faults;
    faults.fail("allocSysObject");
    EXPECT_THROW(ScreenMode(), std::bad_alloc);
}
