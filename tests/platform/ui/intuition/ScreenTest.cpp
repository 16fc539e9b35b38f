/*
 * Tests opening and closing screens: what a successful opening sets up, which error each
 * impossible request reports, and what holds a screen open. Most tests start from one set of tags
 * that opens, and change single values to make it fail. A close is refused while a window's plane
 * or a lock is left, and the signal named in the opening tags then tells when to try again. That
 * signal is pending state outside the fixture, so it is cleared before each test.
 */
#include "platform/ui/intuition/Screen.h"

#include "platform/Signals.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/TextAttr.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"
#include "tests/support/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <optional>

namespace ui {
namespace {

// The opening tag takes the bit's number and takeSignals its mask, so both forms are kept.
constexpr uint32_t PUB_SIG_BIT = 4;
constexpr uint32_t PUB_SIG = uint32_t{1} << PUB_SIG_BIT;

const display::TextAttr FONT{"DejaVu Sans.font", 14, display::FS_NORMAL, display::FPF_DESIGNED};
// The list holds only its end mark, so no pen is set apart from the defaults.
const uint16_t DEFAULT_PENS[] = {0xFFFF};

// The tags a screen of the game is opened with, in the order the game passes them.
struct GameScreenTags {
    // This id stands for the 800 x 600 mode of the size below. Changing only one of them makes the
    // opening fail, as the failure table shows.
    uint32_t displayId = 0x10C80258;
    uint32_t width = 800;
    uint32_t height = 600;
    uint32_t depth = 24;
    bool autoScroll = false;
    std::string pubName = "Zel.1";
    // Written by the opening through SA_ErrorCode. It stays 0 on success, so a test can tell that
    // nothing was reported.
    uint32_t error = 0;

    // The list carries the addresses of pubName's text and of error, so the object has to stay in
    // place and unchanged until the opening has returned.
    std::vector<TagItem> tags()
    {
        return {
            {SA_DisplayID, displayId},
            {SA_Width, width},
            {SA_Height, height},
            {SA_Depth, depth},
            {SA_AutoScroll, autoScroll},
            {SA_Type, PUBLICSCREEN},
            {SA_PubName, reinterpret_cast<uintptr_t>(pubName.c_str())},
            {SA_PubSig, PUB_SIG_BIT},
            {SA_Title, reinterpret_cast<uintptr_t>("Zel")},
            {SA_Font, reinterpret_cast<uintptr_t>(&FONT)},
            {SA_Colors32, reinterpret_cast<uintptr_t>(testing::GAME_PALETTE)},
            {SA_Pens, reinterpret_cast<uintptr_t>(DEFAULT_PENS)},
            {SA_SharePens, 1},
            {SA_MinimizeISG, 1},
            {SA_Interleaved, 1},
            {SA_OffScreenDragging, 1},
            {SA_Overscan, 1},
            {SA_ErrorCode, reinterpret_cast<uintptr_t>(&error)},
            {TAG_DONE, 0},
        };
    }

    Screen* open()
    {
        // Kept in a local because openScreenTags gets a bare pointer into the vector.
        const auto list = tags();
        return openScreenTags(list.data());
    }
};

// Screens on a fresh headless desktop of 1280 x 1024.
class ScreenTest : public ::testing::Test {
protected:
    // Drops a signal that an earlier test may have left pending, as the tests below expect exact
    // results from takeSignals.
    ScreenTest() { platform::takeSignals(PUB_SIG); }
    ~ScreenTest() override
    {
        // A screen that still has a lock or a window would refuse to close here, so the tests
        // release theirs first.
        for (detail::ScreenState* state : detail::openScreens())
            closeScreen(&state->record);
    }

    test::HeadlessDisplay headlessDisplay;
};

TEST_F(ScreenTest, TheGameScreenOpensWithItsModeFontAndPalette)
{
    GameScreenTags game;
    game.autoScroll = true;
    Screen* screen = game.open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Width, 800);
    EXPECT_EQ(screen->Height, 600);
    EXPECT_EQ(screen->BarHeight, 18) << "the font's 14 pixels and 2 above and below";
    // Set because the test turned autoScroll on; the tags have it off by default.
    EXPECT_EQ(screen->Flags & AUTOSCROLL, AUTOSCROLL);
    EXPECT_STREQ(screen->Title, "Zel");
    EXPECT_STREQ(screen->Font->ta_Name, "DejaVu Sans.font");
    EXPECT_EQ(screen->Font->ta_YSize, 14);
    EXPECT_EQ(getVPModeID(&screen->ViewPort), 0x10C80258u);
    EXPECT_EQ(display::getBitMapAttr(*screen->BitMap, display::BMA_DEPTH), 24u);
    EXPECT_EQ(screen->BitMap->rgbFormat(), display::RGBFB_A8R8G8B8);
    const display::ColorMap& colors = *screen->ViewPort.ColorMap;
    EXPECT_EQ(colors.argb(0), 0xFF888888u);
    EXPECT_EQ(colors.argb(3), 0xFF6688FFu);
    EXPECT_EQ(colors.argb(14), 0xFFBBCCFFu);
    EXPECT_EQ(game.error, 0u) << "the error word is written only on failure";
}

TEST_F(ScreenTest, ThePointerPensAreSetOnTheViewPort)
{
    Screen* screen = GameScreenTags{}.open();
    ASSERT_TRUE(screen);
    setRGB32(&screen->ViewPort, 17, 0, 0, 0);
    // Each channel is given over the full 32 bits, and the colour map shows it as 8: 0xFFFFFFFF
    // becomes 0xFF.
    setRGB32(&screen->ViewPort, 18, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    setRGB32(&screen->ViewPort, 19, 0xFFFFFFFF, 0, 0);
    // An index past the pens checked here and a null view port must both be harmless. Had the null
    // call reached this screen, pen 19 would read black instead of red.
    setRGB32(&screen->ViewPort, 256, 0xFFFFFFFF, 0, 0);
    setRGB32(nullptr, 19, 0, 0, 0);
    EXPECT_EQ(screen->ViewPort.ColorMap->argb(17), 0xFF000000u);
    EXPECT_EQ(screen->ViewPort.ColorMap->argb(18), 0xFFFFFFFFu);
    EXPECT_EQ(screen->ViewPort.ColorMap->argb(19), 0xFFFF0000u);
}

TEST_F(ScreenTest, APenOnABitmapOfNoScreenIsThatPenOfTheNewestScreen)
{
    const auto loose = display::p96AllocBitMap(4, 4, 32, nullptr, display::RGBFB_A8R8G8B8);
    // Taken before any screen opens: with no palette to look in, the pen comes out as opaque
    // black.
    ASSERT_EQ(display::penColor(*loose, 3), 0xFF000000u) << "no screen, no colours";
    Screen* game = GameScreenTags{}.open();
    ASSERT_TRUE(game);
    EXPECT_EQ(display::penColor(*loose, 3), 0xFF6688FFu);
    // The first word holds the number of colours in its upper half and the first pen in its lower
    // half, here one colour for pen 3. Then come red, green and blue, and a 0 ends the table.
    static const uint32_t red[] = {1u << 16 | 3, 0xFFFFFFFF, 0, 0, 0};
    const TagItem tags[] = {{SA_Colors32, reinterpret_cast<uintptr_t>(red)}, {TAG_DONE, 0}};
    Screen* newer = openScreenTags(tags);
    ASSERT_TRUE(newer);
    // Both screens are open and differ in pen 3, so the answer shows which of them is asked.
    EXPECT_EQ(display::penColor(*loose, 3), 0xFFFF0000u);
    ASSERT_TRUE(closeScreen(newer));
    EXPECT_EQ(display::penColor(*loose, 3), 0xFF6688FFu) << "a closed screen's colours are gone";
}

TEST_F(ScreenTest, TheRecorderSeesTheOpeningTagsInOrder)
{
    GameScreenTags game;
    testing::CallRecorder recorder;
    Screen* screen = game.open();
    ASSERT_TRUE(screen);
    const auto opens = recorder.callsNamed("openScreenTags");
    ASSERT_EQ(opens.size(), 1u);
    // Only the tag numbers are compared, as many of the values are addresses. TAG_DONE is not part
    // of what is recorded.
    std::vector<uint32_t> tags;
    for (const auto& [tag, value] : opens[0].tags)
        tags.push_back(tag);
    EXPECT_EQ(tags, (std::vector<uint32_t>{SA_DisplayID, SA_Width, SA_Height, SA_Depth, SA_AutoScroll, SA_Type,
                        SA_PubName, SA_PubSig, SA_Title, SA_Font, SA_Colors32, SA_Pens, SA_SharePens,
                        SA_MinimizeISG, SA_Interleaved, SA_OffScreenDragging, SA_Overscan, SA_ErrorCode}));
}

TEST_F(ScreenTest, TheScreensModeReadsBackThroughItsAttributes)
{
    GameScreenTags game;
    game.displayId = display::makeDisplayId(display::ModeKind::FullScreen, 1024, 768);
    game.width = 1024;
    game.height = 768;
    Screen* screen = game.open();
    ASSERT_TRUE(screen);
    // Starts from values that differ from the expected ones, so an attribute that was not written
    // would be noticed.
    uint32_t id = display::INVALID_ID, width = 800, height = 600;
    // In a query each tag carries the address where its value is to go. The title has none, so 3
    // of the 4 tags are counted.
    const TagItem query[] = {{SA_DisplayID, reinterpret_cast<uintptr_t>(&id)},
        {SA_Width, reinterpret_cast<uintptr_t>(&width)}, {SA_Height, reinterpret_cast<uintptr_t>(&height)},
        {SA_Title, 0}, {TAG_DONE, 0}};
    EXPECT_EQ(getScreenAttrs(screen, query), 3u);
    EXPECT_EQ(id, game.displayId);
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 768u);
    EXPECT_EQ(getScreenAttrs(nullptr, query), 0u);
}

// One way to spoil a set of tags that would otherwise open, and the error expected for it.
struct OpenFailure {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*change)(GameScreenTags&);
    uint32_t error;
};

const OpenFailure OPEN_FAILURES[] = {
    {"a malformed display id", [](GameScreenTags& t) { t.displayId = 0x70C80258; }, OSERR_UNKNOWNMODE},
    {"the invalid id", [](GameScreenTags& t) { t.displayId = display::INVALID_ID; }, OSERR_UNKNOWNMODE},
    {"a window wider than the desktop",
     [](GameScreenTags& t) {
         // The id and both sizes are changed together, so that the size of the desktop, 1280 x
         // 1024, is the only thing left to object to.
         t.displayId = display::makeDisplayId(display::ModeKind::Window, 1920, 1080);
         t.width = 1920;
         t.height = 1080;
     },
     OSERR_NOTAVAILABLE},
    {"full screen larger than the desktop",
     [](GameScreenTags& t) {
         // A size of 1600 x 1200 goes beyond the desktop in both directions, and here the mode is
         // full screen instead of a window.
         t.displayId = display::makeDisplayId(display::ModeKind::FullScreen, 1600, 1200);
         t.width = 1600;
         t.height = 1200;
     },
     OSERR_NOTAVAILABLE},
    {"a width other than the mode's", [](GameScreenTags& t) { t.width = 1024; }, OSERR_NOTAVAILABLE},
    {"depth 32", [](GameScreenTags& t) { t.depth = 32; }, OSERR_TOODEEP},
    {"depth 16", [](GameScreenTags& t) { t.depth = 16; }, OSERR_NOTAVAILABLE},
};

TEST_F(ScreenTest, AScreenThatCannotBeShownFailsWithItsReason)
{
    for (const OpenFailure& c : OPEN_FAILURES) {
        SCOPED_TRACE(c.what);
        GameScreenTags game;
        c.change(game);
        EXPECT_EQ(game.open(), nullptr);
        EXPECT_EQ(game.error, c.error);
        // Nothing half opened may stay behind. Every case uses the name Zel.1, so a leftover would
        // also turn the next error into a name clash.
        EXPECT_TRUE(detail::openScreens().empty());
    }
}

TEST_F(ScreenTest, ATakenPublicNameFailsWithTheNameError)
{
    ASSERT_TRUE(GameScreenTags{}.open());
    GameScreenTags second;
    EXPECT_EQ(second.open(), nullptr);
    EXPECT_EQ(second.error, OSERR_PUBNOTUNIQUE);
    // The failed attempt neither adds a screen nor removes the one that has the name.
    EXPECT_EQ(detail::openScreens().size(), 1u);
}

TEST_F(ScreenTest, WithoutADisplayNoScreenOpens)
{
    headlessDisplay.removeDisplay();
    GameScreenTags game;
    EXPECT_EQ(game.open(), nullptr);
    EXPECT_EQ(game.error, OSERR_NOMONITOR);
}

TEST_F(ScreenTest, AScreenFontThatCannotBeOpenedFailsAsNoMemory)
{
    // Only the font and the error word are given, so no other tag can be the cause of the failure.
    static const display::TextAttr missing{"Missing Sans.font", 14, 0, 0};
    uint32_t error = 0;
    const TagItem tags[] = {{SA_Font, reinterpret_cast<uintptr_t>(&missing)},
        {SA_ErrorCode, reinterpret_cast<uintptr_t>(&error)}, {TAG_DONE, 0}};
    EXPECT_EQ(openScreenTags(tags), nullptr);
    EXPECT_EQ(error, OSERR_NOMEM);
}

// An empty code plans a failure without naming a reason, which the opening then reports as
// OSERR_NOMEM.
struct PlannedFailure {
    const char* what;
    std::optional<uint32_t> code;
    uint32_t error;
};

const PlannedFailure PLANNED_FAILURES[] = {
    {"a name that is not unique", 5, 5},
    {"error 8", 8, 8},
    {"no memory", std::nullopt, OSERR_NOMEM},
};

TEST_F(ScreenTest, AFaultPlanFailsTheOpeningWithTheCodeItNames)
{
    for (const PlannedFailure& c : PLANNED_FAILURES) {
        SCOPED_TRACE(c.what);
        // A new plan for each case, gone at the end of the loop's body, so no failure is carried
        // over to the next case.
        testing::FaultPlan plan;
        if (c.code)
            plan.failWithCode("openScreenTags", *c.code);
        else
            plan.fail("openScreenTags");
        GameScreenTags game;
        EXPECT_EQ(game.open(), nullptr);
        EXPECT_EQ(game.error, c.error);
        // The planned failure has been used up, so it was the plan that failed the opening and not
        // the tags.
        EXPECT_TRUE(plan.spent());
        EXPECT_TRUE(detail::openScreens().empty());
    }
}

// A window of the screen, as far as the screen is concerned: a plane that counts as a window.
struct WindowStandIn {
    // Declared before the plane, whose initializer takes the address from it. With the order
    // turned round the plane would read a pointer not yet set.
    std::unique_ptr<display::BitMap> backing
        = display::p96AllocBitMap(100, 50, 32, nullptr, display::RGBFB_A8R8G8B8);
    detail::ScreenPlane plane{backing.get(), 40, 60, detail::PlaneLevel::Window, true, false};
};

TEST_F(ScreenTest, ClosingWithAWindowOpenIsRefusedAndChangesNothing)
{
    Screen* screen = GameScreenTags{}.open();
    ASSERT_TRUE(screen);
    pubScreenStatus(screen, 0);
    WindowStandIn window;
    detail::addPlane(screen, &window.plane);

    // The refusal is remembered: it is what makes the last window's going raise the signal later
    // on.
    EXPECT_FALSE(closeScreen(screen));
    EXPECT_EQ(detail::screenState(screen), detail::openScreens().front());
    EXPECT_EQ(lockPubScreen("Zel.1"), screen) << "still public";
    unlockPubScreen(nullptr, screen);
    // The lock was released while the window was still there, so the screen could not have closed
    // yet and no signal is due.
    EXPECT_EQ(platform::takeSignals(PUB_SIG), 0u) << "a lock going is not the last window";

    detail::removePlane(screen, &window.plane);
    // Now nothing holds the screen any more, and the close that was refused before succeeds.
    EXPECT_EQ(platform::takeSignals(PUB_SIG), PUB_SIG) << "the last window went after a refusal";
    EXPECT_TRUE(closeScreen(screen));
    EXPECT_TRUE(detail::openScreens().empty());
}

TEST_F(ScreenTest, TheLastWindowOfAScreenNobodyTriedToCloseRaisesNothing)
{
    Screen* screen = GameScreenTags{}.open();
    WindowStandIn window;
    detail::addPlane(screen, &window.plane);
    detail::removePlane(screen, &window.plane);
    // The same steps as in the test before, without a refused close between them, so there is
    // nobody to tell.
    EXPECT_EQ(platform::takeSignals(PUB_SIG), 0u);
}

TEST_F(ScreenTest, ALockKeepsTheScreenOpenUntilItIsGivenBack)
{
    Screen* screen = GameScreenTags{}.open();
    // The lock below goes by name and needs the screen to be public.
    pubScreenStatus(screen, 0);
    ASSERT_EQ(lockPubScreen("Zel.1"), screen);
    // No window is open here, so the lock alone is what refuses the close.
    EXPECT_FALSE(closeScreen(screen));
    unlockPubScreen("Zel.1", nullptr);
    // Giving back the last lock after a refusal raises the signal just as the last window does.
    EXPECT_EQ(platform::takeSignals(PUB_SIG), PUB_SIG);
    EXPECT_TRUE(closeScreen(screen));
}

TEST_F(ScreenTest, ClosingNullOrAClosedScreenIsRefused)
{
    EXPECT_FALSE(closeScreen(nullptr));
    Screen* screen = GameScreenTags{}.open();
    ASSERT_TRUE(closeScreen(screen));
    EXPECT_FALSE(closeScreen(screen));
}

} // namespace
} // namespace ui
