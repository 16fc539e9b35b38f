/*
 * Checks the pens, font and depth that a screen's DrawInfo hands out, and the calls around it.
 * Each DrawInfo is got from a headless screen and given back to that same screen. Pens are
 * followed through to the colour in the screen's palette, so a wrong pen number and a wrong
 * palette entry both show up.
 */
#include "platform/ui/intuition/DrawInfo.h"

#include "platform/display/ColorMap.h"
#include "platform/display/TextFont.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Ties a place in dri_Pens to the pen number stored there, and that number to its colour.
struct PenCase {
    int index;
    uint16_t pen;
    uint32_t argb; // with the game's palette
};

// Several indexes share a pen, as the pens are palette numbers. The last two rows have no named
// constant and are expected to fall back to pen 0.
const PenCase PEN_CASES[] = {
    {DETAILPEN, 0, 0xFF888888}, {BLOCKPEN, 1, 0xFF000000}, {TEXTPEN, 1, 0xFF000000},
    {SHINEPEN, 2, 0xFFFFFFFF}, {SHADOWPEN, 1, 0xFF000000}, {FILLPEN, 3, 0xFF6688FF},
    {FILLTEXTPEN, 1, 0xFF000000}, {BACKGROUNDPEN, 0, 0xFF888888}, {HIGHLIGHTTEXTPEN, 2, 0xFFFFFFFF},
    {BARDETAILPEN, 1, 0xFF000000}, {BARBLOCKPEN, 2, 0xFFFFFFFF}, {BARTRIMPEN, 1, 0xFF000000},
    {12, 0, 0xFF888888}, {44, 0, 0xFF888888},
};

TEST(DrawInfoTest, TheScreensDrawInfoGivesTheLooksPens)
{
    testing::Headless headless;
    DrawInfo* drawInfo = getScreenDrawInfo(headless.screen());
    ASSERT_TRUE(drawInfo);
    EXPECT_EQ(drawInfo->dri_NumPens, NUMDRIPENS);
    // The array has one entry more than its pens: 0xFFFF ends the list.
    EXPECT_EQ(drawInfo->dri_Pens[NUMDRIPENS], 0xFFFF);
    EXPECT_EQ(drawInfo->dri_Depth, 24);
    EXPECT_EQ(drawInfo->dri_Screen, headless.screen());
    ASSERT_TRUE(drawInfo->dri_Font);
    EXPECT_EQ(drawInfo->dri_Font->ySize(), 14);
    for (const PenCase& c : PEN_CASES) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(drawInfo->dri_Pens[c.index], c.pen);
        EXPECT_EQ(headless.screen()->ViewPort.ColorMap->argb(drawInfo->dri_Pens[c.index]), c.argb);
    }
    freeScreenDrawInfo(headless.screen(), drawInfo);
}

TEST(DrawInfoTest, IndexesOutOfRangeArePenZero)
{
    // Calls the lookup directly, as reading dri_Pens with such an index would leave the array.
    EXPECT_EQ(drawInfoPen(45), 0);
    EXPECT_EQ(drawInfoPen(-1), 0);
    EXPECT_EQ(drawInfoPen(FILLPEN), 3);
}

TEST(DrawInfoTest, ARefusedDrawInfoIsNull)
{
    testing::Headless headless;
    testing::FaultPlan plan;
    plan.fail("getScreenDrawInfo");
    EXPECT_EQ(getScreenDrawInfo(headless.screen()), nullptr);
    // A null screen gives null by itself, and giving back a null DrawInfo is allowed.
    EXPECT_EQ(getScreenDrawInfo(nullptr), nullptr);
    freeScreenDrawInfo(headless.screen(), nullptr);
}

TEST(DrawInfoTest, GuiAttributesAreRecordedAndChangeNothing)
{
    testing::Headless headless;
    DrawInfo* drawInfo = getScreenDrawInfo(headless.screen());
    // Gets the opening's present out of the way, so that a count still at 1 after the call proves
    // that nothing was redrawn.
    headless.settle();
    testing::CallRecorder recorder;
    const TagItem tags[]
        = {{0x844003ED, 1}, {0x844003EE, 1}, {0x8440041B, 1}, {0x8440041D, 1}, {TAG_DONE, 0}};
    // The result counts the tags before TAG_DONE, here 4, and a null first argument is accepted.
    EXPECT_EQ(setGUIAttrs(nullptr, drawInfo, tags), 4u);
    const auto calls = recorder.callsNamed("setGUIAttrs");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tags, (std::vector<std::pair<uint32_t, uintptr_t>>{
                                 {0x844003ED, 1}, {0x844003EE, 1}, {0x8440041B, 1}, {0x8440041D, 1}}));
    headless.settle();
    EXPECT_EQ(headless.presentCount(), 1u) << "nothing was damaged";
    EXPECT_EQ(drawInfo->dri_Pens[SHINEPEN], 2);
    freeScreenDrawInfo(headless.screen(), drawInfo);
}

} // namespace
} // namespace ui
