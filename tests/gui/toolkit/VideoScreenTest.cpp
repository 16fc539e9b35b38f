/*
 * Exercises VideoScreen against a headless display: the calls it makes while opening, the
 * properties it reports, and how it fails and closes. A recorder lists the display calls made
 * since its own construction, and a fault plan has to be in place before the screen is opened.
 * Public names link the tests together: the headless screen occupies Zel.1, so a first screen gets
 * Zel.2, and asking for the next free name afterwards shows whether a screen has really gone. The
 * closing tests set up their own display.
 */
#include "gui/toolkit/VideoScreen.h"

#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/ScreenMode.h"
#include "gui/toolkit/bad_screen_mode.h"
#include "gui/toolkit/bad_screen_name.h"
#include "tests/Watchdog.h"

#include "platform/display/ColorMap.h"
#include "platform/display/DisplayMode.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <new>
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

// Repeats an 8-bit intensity in the four bytes of a 32-bit gun, so full scale maps to full scale:
// 136 is 0x88 and becomes 0x88888888, 255 becomes 0xFFFFFFFF. Above 255 the bytes would carry into
// each other.
constexpr uint32_t gun(uint32_t value)
{
    return value * 0x01010101u;
}

ColorTable::Rgb rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return {gun(red), gun(green), gun(blue)};
}

// The game's palette and pointer colours.
ColorTable gameColors()
{
    // The order of the calls to add gives the pen numbers: the first colour is checked later as
    // pen 0 and the fifteenth, (187, 204, 255), as pen 14. Inserting a colour shifts the pens
    // behind it.
    ColorTable table;
    for (const ColorTable::Rgb& color : {rgb(136, 136, 136), rgb(0, 0, 0), rgb(255, 255, 255), rgb(102, 136, 255),
             rgb(170, 34, 34), rgb(119, 119, 119), rgb(187, 136, 85), rgb(238, 221, 34), rgb(85, 119, 85),
             rgb(102, 34, 0), rgb(85, 85, 85), rgb(119, 102, 68), rgb(170, 153, 17), rgb(51, 85, 51),
             rgb(187, 204, 255)})
        table.add(color);
    table.setPointerColors(rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 0));
    return table;
}

// A public screen of that name opened by someone else, closed with this object.
class NamedScreen {
public:
    explicit NamedScreen(const std::string& name)
        : m_name(name)
    {
        // The tag carries a bare pointer to the text, so it points at the object's own copy, which
        // lives until after the destructor has closed the screen.
        const TagItem tags[] = {{ui::SA_Type, ui::PUBLICSCREEN}, {ui::SA_PubName, reinterpret_cast<uintptr_t>(m_name.c_str())},
            {TAG_END, 0}};
        m_screen = ui::openScreenTags(tags);
        ui::pubScreenStatus(m_screen, 0);
    }
    ~NamedScreen() { ui::closeScreen(m_screen); }
    NamedScreen(const NamedScreen&) = delete;
    NamedScreen& operator=(const NamedScreen&) = delete;

    bool isOpen() const noexcept { return m_screen != nullptr; }

private:
    std::string m_name;
    ui::Screen* m_screen = nullptr;
};

std::string tagText(uintptr_t value)
{
    return reinterpret_cast<const char*>(value);
}

// The first free name after base, as a new screen would take it now.
std::string nextFreeName()
{
    // The search replaces the base name with the name it found, in place, and returns false when
    // none is free. That case becomes an empty string here. Nothing is reserved, so asking again
    // gives the same name until a screen takes it.
    std::string name = "Zel";
    return VideoScreen::findPublicName(name) ? name : "";
}

// The fixture's own screen holds the name "Zel.1".
class VideoScreenTest : public ::testing::Test {
protected:
    VideoScreenTest()
    {
        // EXPECT is used since the ASSERT macros return from the function, which a constructor
        // does not allow. Zero means that the mode accepted the id.
        EXPECT_EQ(mode.setDisplayId(WINDOW_800), 0u);
    }

    std::unique_ptr<VideoScreen> open(const ScreenMode& screenMode)
    {
        return std::make_unique<VideoScreen>(screenMode, colors, font, title, baseName);
    }
    std::unique_ptr<VideoScreen> open() { return open(mode); }

    Headless headless;
    ScreenMode mode;
    ColorTable colors = gameColors();
    Font font{"DejaVu Sans.font", 14};
    const std::string title = "Zel";
    const std::string baseName = "Zel";
};

} // namespace

TEST_F(VideoScreenTest, TheScreenOpensWithTheEighteenTagsInOrder)
{
    CallRecorder recorder;
    auto screen = open();
    const auto opens = recorder.callsNamed("openScreenTags");
    ASSERT_EQ(opens.size(), 1u);
    const Pairs& tags = opens[0].tags;
    ASSERT_EQ(tags.size(), 18u);
    // The fixture sets nothing but the display id, so the size 800 x 600 and the depth 24 come
    // from the mode itself once it has that id. The tags are compared in blocks, because the
    // strings and addresses between them need a comparison of their own.
    EXPECT_EQ(Pairs(tags.begin(), tags.begin() + 6), (Pairs{
                                                          {0x80000032, WINDOW_800}, // display id
                                                          {0x80000023, 800},        // width
                                                          {0x80000024, 600},        // height
                                                          {0x80000025, 24},         // depth
                                                          {0x80000039, 0},          // autoscroll
                                                          {0x8000002D, 2},          // a public screen
                                                      }));
    EXPECT_EQ(tags[6].first, 0x8000002Fu);
    EXPECT_EQ(tagText(tags[6].second), "Zel.2");
    EXPECT_EQ(tags[7], (std::pair<uint32_t, uintptr_t>{0x80000030, 4}));
    EXPECT_EQ(tags[8].first, 0x80000028u);
    EXPECT_EQ(tagText(tags[8].second), "Zel");
    // Addresses are compared, not contents: the screen must hand over the font's own attributes
    // and the table's own data, so both have to stay alive and unmoved while it opens.
    EXPECT_EQ(tags[9], (std::pair<uint32_t, uintptr_t>{0x8000002B, reinterpret_cast<uintptr_t>(&font.getTextAttr())}));
    EXPECT_EQ(tags[10], (std::pair<uint32_t, uintptr_t>{0x80000043, reinterpret_cast<uintptr_t>(colors.getTable())}));
    EXPECT_EQ(tags[11].first, 0x8000003Au);
    EXPECT_EQ(*reinterpret_cast<const uint16_t*>(tags[11].second), 0xFFFF) << "no pens but the terminator";
    EXPECT_EQ(Pairs(tags.begin() + 12, tags.begin() + 17), (Pairs{
                                                               {0x80000040, 1}, // share pens
                                                               {0x80000049, 1}, // minimize ISG
                                                               {0x80000042, 1}, // interleaved
                                                               {0x8000004A, 1}, // off-screen dragging
                                                               {0x80000034, 1}, // text overscan
                                                           }));
    EXPECT_EQ(tags[17].first, 0x8000002Au);
    EXPECT_NE(tags[17].second, 0u) << "the error word";

    // The name search finishes and releases the list before the screen is opened. The status call
    // comes last, so others cannot find the screen by name until its draw info and GUI attributes
    // have been dealt with.
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"lockPubScreenList", "unlockPubScreenList",
                                    "openScreenTags", "getScreenDrawInfo", "setGUIAttrs", "pubScreenStatus"}));
    const auto gui = recorder.callsNamed("setGUIAttrs");
    EXPECT_EQ(gui[0].tags, (Pairs{{0x844003ED, 1}, {0x844003EE, 1}, {0x8440041B, 1}, {0x8440041D, 1}}));
}

TEST_F(VideoScreenTest, TheOpenScreenIsPublicWithItsPaletteAndPointerColours)
{
    auto screen = open();
    EXPECT_EQ(screen->getPublicName(), "Zel.2");
    // Locking by name needs a public screen, and the lock has to be given back or the screen could
    // not be closed. The null name makes the unlock go by the pointer.
    ui::Screen* locked = ui::lockPubScreen("Zel.2");
    EXPECT_EQ(locked, screen->getScreen());
    ui::unlockPubScreen(nullptr, locked);
    ASSERT_NE(screen->getDrawInfo(), nullptr);
    EXPECT_EQ(screen->getDrawInfo()->dri_Screen, screen->getScreen());

    const display::ColorMap* map = screen->getScreen()->ViewPort.ColorMap;
    const std::pair<uint32_t, uint32_t> pens[] = {{0, 0xFF888888}, {3, 0xFF6688FF}, {14, 0xFFBBCCFF},
        {17, 0xFF000000}, {18, 0xFFFFFFFF}, {19, 0xFFFF0000}};
    for (const auto& [pen, argb] : pens)
        EXPECT_EQ(map->argb(pen), argb) << "pen " << pen;
}

TEST_F(VideoScreenTest, PropertiesAreReadBackFromTheScreen)
{
    struct Case {
        const char* description;
        uint32_t displayId;
        uint32_t width;
        uint32_t height;
        bool autoScroll;
        uint16_t fontSize;
        int32_t titleBarHeight; // the font's height and 2 pixels above and below, then 1
    };
    // The bar height follows the font: 14 + 2 + 2 + 1 = 19 and 6 + 2 + 2 + 1 = 11, whatever the
    // mode.
    const Case cases[] = {
        {"an 800 x 600 window", WINDOW_800, 800, 600, false, 14, 19},
        {"1024 x 768 full screen with autoscroll", makeDisplayId(ModeKind::FullScreen, 1024, 768), 1024, 768, true, 14, 19},
        {"a bar 10 pixels high", WINDOW_800, 800, 600, false, 6, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ScreenMode screenMode;
        ASSERT_EQ(screenMode.setDisplayId(c.displayId), 0u);
        screenMode.setSize(c.width, c.height, 24);
        screenMode.setAutoScroll(c.autoScroll);
        Font screenFont("DejaVu Sans.font", c.fontSize);
        VideoScreen screen(screenMode, colors, screenFont, "Zel", "Zel");
        EXPECT_EQ(screen.getDisplayId(), c.displayId);
        EXPECT_EQ(screen.getWidth(), static_cast<int16_t>(c.width));
        EXPECT_EQ(screen.getHeight(), static_cast<int16_t>(c.height));
        EXPECT_EQ(screen.getDepth(), 24u) << "so that a saved depth is usable again";
        EXPECT_EQ(screen.isAutoScroll(), c.autoScroll);
        EXPECT_EQ(screen.getTitleBarHeight(), c.titleBarHeight);
    }
}

TEST_F(VideoScreenTest, TheFirstFreeOfFiveNamesIsTaken)
{
    NamedScreen second("Zel.2");
    ASSERT_TRUE(second.isOpen());
    {
        auto screen = open();
        EXPECT_EQ(screen->getPublicName(), "Zel.3");
    }
    EXPECT_EQ(nextFreeName(), "Zel.3") << "a closed screen gives its name back";
    // The elements are constructed in place, since NamedScreen can be neither copied nor moved.
    // With the fixture's Zel.1 and the screen above, all five names are now in use.
    NamedScreen others[] = {NamedScreen("Zel.3"), NamedScreen("Zel.4"), NamedScreen("Zel.5")};
    EXPECT_EQ(nextFreeName(), "") << "the base name alone is never used";
    CallRecorder recorder;
    EXPECT_THROW(open(), bad_screen_name);
    EXPECT_TRUE(recorder.callsNamed("openScreenTags").empty()) << "no screen is opened";
}

TEST_F(VideoScreenTest, AnUnusableModeIsRefusedBeforeTheNameSearch)
{
    struct Case {
        const char* description;
        uint32_t depth;
        bool withId;
    };
    const Case cases[] = {
        {"depth 16", 16, true},
        {"depth 32", 32, true},
        {"no mode id", 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ScreenMode screenMode;
        if (c.withId) {
            ASSERT_EQ(screenMode.setDisplayId(WINDOW_800), 0u);
        }
        screenMode.setSize(800, 600, c.depth);
        CallRecorder recorder;
        EXPECT_THROW(open(screenMode), bad_screen_mode);
        // Even the lock on the list of public screens would be recorded, so an empty record proves
        // that the mode is checked first.
        EXPECT_TRUE(recorder.calls().empty());
    }
}

TEST_F(VideoScreenTest, EachFailureOfTheOpeningThrowsItsKind)
{
    enum class Thrown { Mode, Name, Memory };
    struct Case {
        uint32_t error;
        Thrown thrown;
    };
    // The codes 0 to 11 occur once each. Code 0 ends up in the memory group too.
    const Case cases[] = {
        {1, Thrown::Mode}, {2, Thrown::Mode}, {6, Thrown::Mode}, {7, Thrown::Mode}, {9, Thrown::Mode},
        {10, Thrown::Mode}, {5, Thrown::Name}, {3, Thrown::Memory}, {4, Thrown::Memory}, {8, Thrown::Memory},
        {11, Thrown::Memory}, {0, Thrown::Memory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("error " + std::to_string(c.error));
        FaultPlan faults;
        faults.failWithCode("openScreenTags", c.error);
        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const bad_screen_mode&) {
            EXPECT_EQ(c.thrown, Thrown::Mode);
        } catch (const bad_screen_name&) {
            EXPECT_EQ(c.thrown, Thrown::Name);
        } catch (const std::bad_alloc&) {
            EXPECT_EQ(c.thrown, Thrown::Memory);
        }
        // Confirms that the planned fault was used, so the exception did not come from an earlier
        // step.
        EXPECT_TRUE(faults.spent());
    }
    EXPECT_EQ(nextFreeName(), "Zel.2");
}

TEST_F(VideoScreenTest, NoDrawInfoClosesTheScreenAgain)
{
    FaultPlan faults;
    faults.fail("getScreenDrawInfo");
    CallRecorder recorder;
    EXPECT_THROW(open(), std::bad_alloc);
    // The screen was already open when the draw info failed, and a destructor does not run for an
    // object whose constructor throws, so the opening code has to close the screen itself.
    EXPECT_EQ(recorder.callsNamed("closeScreen").size(), 1u);
    EXPECT_EQ(nextFreeName(), "Zel.2") << "the screen is gone";
}

TEST_F(VideoScreenTest, NoListOfPublicScreensThrowsBadAlloc)
{
    FaultPlan faults;
    faults.fail("lockPubScreenList", {}, 0, 2);
    EXPECT_THROW(open(), std::bad_alloc);
    EXPECT_THROW(nextFreeName(), std::bad_alloc);
}

TEST(VideoScreenCloseTest, ClosingWaitsUntilTheLastWindowOnTheScreenHasGone)
{
    // Closing blocks until the visitor has gone, so a missed wake-up would hang the test without a
    // watchdog.
    Watchdog watchdog;
    Headless::Options options;
    // The delayed work below has to fall due by itself while the destructor is waiting, so the
    // clock must run in real time.
    options.manualTime = false;
    Headless headless(options);
    ScreenMode mode;
    ASSERT_EQ(mode.setDisplayId(WINDOW_800), 0u);
    Font font("DejaVu Sans.font", 14);
    auto screen = std::make_unique<VideoScreen>(mode, gameColors(), font, "Zel", "Zel");
    const TagItem tags[] = {{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(screen->getScreen())},
        {ui::WA_Width, 200}, {ui::WA_Height, 100}, {TAG_END, 0}};
    ui::Window* visitor = ui::openWindowTagList(tags);
    ASSERT_NE(visitor, nullptr);
    bool visitorGone = false;
    ui::scheduleDisplayWork(std::chrono::milliseconds(50), [&] {
        ui::closeWindow(visitor);
        visitorGone = true;
    });
    CallRecorder recorder;
    screen.reset();
    EXPECT_TRUE(visitorGone);
    EXPECT_EQ(recorder.callsNamed("closeScreen").size(), 2u) << "refused once, then closed";
    EXPECT_EQ(nextFreeName(), "Zel.2");
}

TEST(VideoScreenCloseTest, TheEndOfTheProgramEndsTheWaitAndLeavesTheScreenOpen)
{
    Watchdog watchdog;
    Headless headless;
    ScreenMode mode;
    ASSERT_EQ(mode.setDisplayId(WINDOW_800), 0u);
    Font font("DejaVu Sans.font", 14);
    auto screen = std::make_unique<VideoScreen>(mode, gameColors(), font, "Zel", "Zel");
    // Kept because the VideoScreen object is gone after the reset while the screen itself stays
    // open.
    ui::Screen* shown = screen->getScreen();
    const TagItem tags[] = {{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(shown)}, {TAG_END, 0}};
    ui::Window* window = ui::openWindowTagList(tags);
    ASSERT_NE(window, nullptr);
    const int bit = ui::displaySignalBit();
    int steps = 0;
    // The step function answers true twice and false the third time, which ends the wait: steps
    // goes 1, 2, 3. It must be attached before the reset, and detached before the counter goes out
    // of scope.
    ui::attachWait(bit, [&steps] { return ++steps < 3; });
    screen.reset();
    ui::detachWait();
    EXPECT_EQ(steps, 3);
    ui::Screen* locked = ui::lockPubScreen("Zel.2");
    EXPECT_EQ(locked, shown) << "still open";
    ui::unlockPubScreen(nullptr, locked);
    // The order matters: a screen is not closed while a window is open on it, and the lock has
    // already been given back.
    ui::closeWindow(window);
    EXPECT_TRUE(ui::closeScreen(shown));
}
