/*
 * Checks that a display id packs a mode's kind and size into 32 bits and unpacks to the same, and
 * that ill-formed ids are refused. Availability then depends on the desktop, which a headless
 * display stands in for, while modeTable takes the desktop size as an argument and needs no
 * display. The tables of ids are shared constants and the tests only read them.
 */
#include "platform/display/Display.h"
#include "platform/display/DisplayMode.h"
#include "platform/display/HeadlessBackend.h"

#include "platform/display/BitMap.h"
#include "tests/support/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace display {
namespace {

struct IdCase {
    const char* what;
    uint32_t displayId;
    bool wellFormed;
    ModeKind kind;
    int width, height;
};

// The kind sits from bit 28 up, the width from bit 14 and the height from bit 0: 1 << 28, 800 <<
// 14 and 600 add up to 0x10C80258. A 14-bit field could hold up to 16383, so 8192 fits the layout
// and has to be refused by the range check. For ill-formed ids the last three fields are not
// compared.
const IdCase ID_CASES[] = {
    {"an 800 x 600 window", 0x10C80258, true, ModeKind::Window, 800, 600},
    {"a 1024 x 768 window", 1u << 28 | 1024u << 14 | 768, true, ModeKind::Window, 1024, 768},
    {"1280 x 1024 full screen", 2u << 28 | 1280u << 14 | 1024, true, ModeKind::FullScreen, 1280, 1024},
    {"the smallest size", 1u << 28 | 640u << 14 | 480, true, ModeKind::Window, 640, 480},
    {"the largest size", 2u << 28 | 8191u << 14 | 8191, true, ModeKind::FullScreen, 8191, 8191},
    {"the invalid id", INVALID_ID, false, {}, 0, 0},
    {"kind 0", 0u << 28 | 800u << 14 | 600, false, {}, 0, 0},
    {"kind 3", 3u << 28 | 800u << 14 | 600, false, {}, 0, 0},
    {"a width below 640", 1u << 28 | 639u << 14 | 600, false, {}, 0, 0},
    {"a height below 480", 1u << 28 | 800u << 14 | 479, false, {}, 0, 0},
    {"a width above 8191", 1u << 28 | 8192u << 14 | 600, false, {}, 0, 0},
    {"zero", 0, false, {}, 0, 0},
};

TEST(DisplayModeTest, DisplayIdsStandForTheirKindAndSizeAndBack)
{
    for (const IdCase& c : ID_CASES) {
        SCOPED_TRACE(c.what);
        const auto mode = decodeDisplayId(c.displayId);
        ASSERT_EQ(mode.has_value(), c.wellFormed);
        // An ill-formed id decodes to an empty optional, which must not be dereferenced below.
        if (!c.wellFormed)
            continue;
        EXPECT_EQ(mode->kind, c.kind);
        EXPECT_EQ(mode->width, c.width);
        EXPECT_EQ(mode->height, c.height);
        EXPECT_EQ(makeDisplayId(c.kind, c.width, c.height), c.displayId);
    }
}

TEST(DisplayModeTest, SizesOutOfRangeHaveNoId)
{
    EXPECT_EQ(makeDisplayId(ModeKind::Window, 639, 600), INVALID_ID);
    EXPECT_EQ(makeDisplayId(ModeKind::Window, 800, 8192), INVALID_ID);
    EXPECT_EQ(makeDisplayId(ModeKind::FullScreen, -800, 600), INVALID_ID);
}

// Modes asked about on the headless desktop of 1280 x 1024.
class ModeAvailabilityTest : public ::testing::Test {
protected:
    // Built anew for each test, so a test may remove the display without affecting the next.
    test::HeadlessDisplay headless;
};

struct AvailabilityCase {
    const char* what;
    uint32_t displayId;
    // 0 when the mode can be shown, otherwise the reason why not.
    uint32_t notAvailable;
};

// A size equal to the desktop's still fits, and one side too large is enough to fail: 1366 x 768
// is too wide, 1280 x 1200 too high. A full screen mode may be smaller than the desktop.
const AvailabilityCase AVAILABILITY_CASES[] = {
    {"an 800 x 600 window", 0x10C80258, 0},
    {"a window of the desktop's size", makeDisplayId(ModeKind::Window, 1280, 1024), 0},
    {"a window wider than the desktop", makeDisplayId(ModeKind::Window, 1366, 768), MODE_TOO_LARGE},
    {"full screen of the desktop's size", makeDisplayId(ModeKind::FullScreen, 1280, 1024), 0},
    {"full screen smaller than the desktop", makeDisplayId(ModeKind::FullScreen, 1024, 768), 0},
    {"full screen larger than the desktop", makeDisplayId(ModeKind::FullScreen, 1920, 1080), MODE_TOO_LARGE},
    {"full screen higher than the desktop", makeDisplayId(ModeKind::FullScreen, 1280, 1200), MODE_TOO_LARGE},
    {"the invalid id", INVALID_ID, MODE_UNKNOWN},
    {"a malformed id", 5u << 28 | 800u << 14 | 600, MODE_UNKNOWN},
};

TEST_F(ModeAvailabilityTest, AModeIsAvailableWhenWellFormedAndTheDesktopCanShowIt)
{
    for (const AvailabilityCase& c : AVAILABILITY_CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(modeNotAvailable(c.displayId), c.notAvailable);
    }
}

TEST_F(ModeAvailabilityTest, WithoutADisplayNoModeIsAvailable)
{
    headless.removeDisplay();
    // Any nonzero reason will do here; the test does not fix which one is given.
    EXPECT_NE(modeNotAvailable(0x10C80258), 0u);
}

TEST_F(ModeAvailabilityTest, ModesReportThe32BitFormatTheirSizeAndDepth24)
{
    const uint32_t id = makeDisplayId(ModeKind::Window, 1024, 768);
    EXPECT_EQ(p96GetModeIDAttr(id, P96IDA_RGBFORMAT), RGBFB_A8R8G8B8);
    EXPECT_EQ(p96GetModeIDAttr(id, P96IDA_WIDTH), 1024u);
    EXPECT_EQ(p96GetModeIDAttr(id, P96IDA_HEIGHT), 768u);
    EXPECT_EQ(p96GetModeIDAttr(id, P96IDA_DEPTH), 24u);
    EXPECT_EQ(p96GetModeIDAttr(INVALID_ID, P96IDA_RGBFORMAT), 0u) << "no mode, no format";
    EXPECT_EQ(p96GetModeIDAttr(id, 99), 0u);
}

TEST(ModeTableTest, TheTableHoldsTheModesTheDesktopCanShowWindowsFirst)
{
    const auto table = modeTable({1280, 1024});
    std::vector<std::pair<int, int>> windows, fullScreens;
    for (const ModeInfo& mode : table) {
        // The right side is a plain mode, so an id that does not decode compares unequal and fails
        // here.
        EXPECT_EQ(decodeDisplayId(mode.displayId), mode);
        (mode.kind == ModeKind::Window ? windows : fullScreens).emplace_back(mode.width, mode.height);
    }
    // Ordered by width and then by height. The desktop's 1280 x 1024 is also a common size and
    // must not be listed a second time.
    const std::vector<std::pair<int, int>> fitting
        = {{800, 600}, {1024, 768}, {1152, 864}, {1280, 720}, {1280, 800}, {1280, 1024}};
    EXPECT_EQ(windows, fitting);
    EXPECT_EQ(fullScreens, fitting) << "the desktop's own size is there once";
    EXPECT_EQ(table.front().kind, ModeKind::Window);
}

TEST(ModeTableTest, AnUnusualDesktopSizeIsOffered)
{
    // A height of 700 rules out 1280 x 720 and the higher modes, leaving 800 x 600. The desktop
    // size is added after it, so the windows are entries 0 and 1, and entry 1 is the desktop's.
    const auto table = modeTable({1300, 700});
    ASSERT_EQ(table.size(), 2u * 2) << "800 x 600 and the desktop, as window and full screen";
    EXPECT_EQ(table[1].width, 1300);
    EXPECT_EQ(table[1].height, 700);
}

} // namespace
} // namespace display
