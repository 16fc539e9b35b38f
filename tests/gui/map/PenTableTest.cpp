/*
 * Checks the pen table against a real colour map on a headless screen: which colours its pens
 * hold, how they are obtained, and that they are given back in reverse order. The recorder counts
 * the obtain and release calls, and the fault plan makes one obtain fail midway. A recorder is
 * created only once the screen exists, so the screen's own pen calls stay out of the counts.
 */
#include "gui/map/PenTable.h"

#include "gui/map/GameScreen.h"
#include "gui/map/FontTable.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/ScreenMode.h"

#include "platform/display/ColorMap.h"
#include "platform/display/DisplayMode.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

// Pens 1 to 31 as 0xRRGGBB.
constexpr uint32_t FIXED_RGB[] = {0x888888, 0x000000, 0x6688FF, 0x4444DD, 0xFFF8CA, 0x777777, 0xEEDD22,
    0xBB8855, 0x557755, 0xAA2222, 0xBBCCFF, 0x555555, 0xAA9911, 0x776644, 0x335533, 0x662200, 0x00E0E0,
    0xFF2266, 0xFFFFFF, 0xFFFF00, 0x000000, 0x000000, 0xFFFFFF, 0x000505, 0xFFFFFF, 0x000000, 0xFF2266,
    0x000000, 0xFFFF00, 0x4444FF, 0xFFFFFF};

// A game screen beside the fixture's own.
class PenTableTest : public ::testing::Test {
protected:
    PenTableTest()
    {
        EXPECT_EQ(mode.setDisplayId(display::makeDisplayId(display::ModeKind::Window, 800, 600)), 0u);
        screen = std::make_unique<GameScreen>(fonts, "Zel", mode, GameScreen::palette());
    }

    display::ColorMap& colorMap() const { return *screen->getScreen()->ViewPort.ColorMap; }
    int shinePen() const { return screen->getDrawInfo()->dri_Pens[ui::SHINEPEN]; }

    // The screen pens given back, in order.
    static std::vector<int> released(const CallRecorder& recorder)
    {
        std::vector<int> pens;
        for (const auto& call : recorder.callsNamed("releasePen"))
            pens.push_back(static_cast<int>(call.attribute));
        return pens;
    }

    // Members are destroyed in reverse order, so the screen goes first, while the mode, the fonts
    // and the headless platform it was built on still exist.
    ui::testing::Headless headless;
    FontTable fonts;
    ScreenMode mode;
    std::unique_ptr<GameScreen> screen;
};

TEST_F(PenTableTest, PenZeroIsTheScreensShinePenAndTheOthersHoldTheirColours)
{
    const PenTable pens(*screen);
    EXPECT_EQ(pens.getPen(0)->getPen(), shinePen());
    EXPECT_EQ(pens.getPen(0)->getARGB(), 0xFFFFFFFFu) << "white in the game's palette";
    // The array starts with pen 1, hence i - 1: pen 17 is checked against FIXED_RGB[16], 0x00E0E0.
    // It must hold SIZE - 1 entries, or this loop reads past its end.
    for (std::size_t i = 1; i < PenTable::SIZE; ++i) {
        SCOPED_TRACE(i);
        const Color* pen = pens.getPen(i);
        EXPECT_EQ(pen->getARGB(), 0xFF000000u | FIXED_RGB[i - 1]);
        EXPECT_EQ(colorMap().argb(static_cast<uint32_t>(pen->getPen())), 0xFF000000u | FIXED_RGB[i - 1])
            << "the screen's pen shows it";
    }
}

TEST_F(PenTableTest, EveryFixedColourIsObtainedSeparatelyEvenWhereColoursRepeat)
{
    CallRecorder recorder;
    const PenTable pens(*screen);
    // White alone stands at pens 19, 23, 25 and 31, so a table that shared equal colours would
    // make fewer calls than this.
    EXPECT_EQ(recorder.callsNamed("obtainBestPen").size(), PenTable::SIZE - 1);
    EXPECT_TRUE(recorder.callsNamed("releasePen").empty());
}

TEST_F(PenTableTest, DestroyingTheTableGivesBackPensThirtyOneDownToOneButNeverTheShinePen)
{
    auto pens = std::make_unique<PenTable>(*screen);
    std::vector<int> expected;
    // The pen numbers are read while the table still exists. Stopping at 1 leaves out the shine
    // pen and also keeps the unsigned index from wrapping below zero.
    for (std::size_t i = PenTable::SIZE - 1; i >= 1; --i)
        expected.push_back(pens->getPen(i)->getPen());
    CallRecorder recorder;
    pens.reset();
    EXPECT_EQ(released(recorder), expected);
    // A new colour gets the first free pen only if the table's pens were really freed in the
    // colour map, which the recorded calls alone don't show.
    EXPECT_EQ(Color(&colorMap(), 1, 2, 3).getPen(), display::FIRST_FREE_PEN) << "every obtained pen is free again";
}

TEST_F(PenTableTest, NoPenForTheTwentiethColourFailsTheTableAndGivesBackTheNineteenObtained)
{
    std::vector<int> obtained;
    {
        // The same colours in the same order take the same pens.
        const PenTable pens(*screen);
        // Read from 19 down to 1, because the release order expected below is the reverse of the
        // order of obtaining. The block then ends the table, freeing its pens for the next
        // attempt.
        for (std::size_t i = 19; i >= 1; --i)
            obtained.push_back(pens.getPen(i)->getPen());
    }
    CallRecorder recorder;
    FaultPlan plan;
    // Nineteen calls pass and the twentieth fails; the failed call is recorded too, so the count
    // below is 20.
    plan.fail("obtainBestPen", {}, 19);
    // The constructor throws, so no finished table is left to destroy later: the nineteen pens
    // have to be given back before the exception reaches the test.
    EXPECT_THROW(PenTable{*screen}, std::bad_alloc);
    EXPECT_TRUE(plan.spent());
    EXPECT_EQ(recorder.callsNamed("obtainBestPen").size(), 20u);
    EXPECT_EQ(released(recorder), obtained) << "each given back once, the shine pen never";
    EXPECT_EQ(Color(&colorMap(), 1, 2, 3).getPen(), display::FIRST_FREE_PEN) << "the colour map is as before";
}

} // namespace
