/*
 * Checks the game screen that the fixture opens before each test in an 800 x 600 window mode on
 * the headless display. The tests compare what the screen reports with its colour map, its draw
 * information and the font table, then obtain and release a pen of their own. The last one tries
 * to open a second screen in a mode that must be refused.
 */
#include "gui/map/GameScreen.h"

#include "DialogScreen.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/Font.h"
#include "platform/display/TextAttr.h"
#include "gui/toolkit/bad_screen_mode.h"
#include "platform/display/ColorMap.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/intuition/Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

using GameScreenTest = test::DialogScreen;

TEST_F(GameScreenTest, ThePaletteAndThePointerPensHoldTheGamesColours)
{
    const std::pair<uint32_t, uint32_t> pens[] = {{0, 0x888888}, {1, 0x000000}, {2, 0xFFFFFF}, {3, 0x6688FF},
        {4, 0xAA2222}, {5, 0x777777}, {6, 0xBB8855}, {7, 0xEEDD22}, {8, 0x557755}, {9, 0x662200}, {10, 0x555555},
        {11, 0x776644}, {12, 0xAA9911}, {13, 0x335533}, {14, 0xBBCCFF}, {17, 0x000000}, {18, 0xFFFFFF},
        {19, 0xFF0000}};
    const display::ColorMap& map = *screen->getScreen()->ViewPort.ColorMap;
    // The table holds plain RGB while the map answers with alpha, so 0x6688FF is expected as
    // 0xFF6688FF.
    for (const auto& [pen, rgb] : pens)
        EXPECT_EQ(map.argb(pen), 0xFF000000u | rgb) << "pen " << pen;
}

TEST_F(GameScreenTest, TheScreenIsZelsPublicScreenInItsModeAtDepth24)
{
    EXPECT_EQ(screen->getPublicName(), "Zel.2") << "the fixture's own screen is Zel.1";
    EXPECT_STREQ(screen->getScreen()->Title, "Zel");
    EXPECT_STREQ(screen->getScreen()->Font->ta_Name, fonts.getFont(0)->getTextAttr().ta_Name) << "font 0 of the table";
    EXPECT_EQ(screen->getScreen()->Font->ta_YSize, 14);
    EXPECT_EQ(screen->getDisplayId(), 281543256u);
    EXPECT_EQ(screen->getWidth(), 800);
    EXPECT_EQ(screen->getHeight(), 600);
    EXPECT_EQ(screen->getDepth(), 24u);
    EXPECT_FALSE(screen->isAutoScroll());
}

TEST_F(GameScreenTest, DrawInformationPensAreDescribedAndAnIndexAbove44MeansIndexZero)
{
    const ui::DrawInfo& drawInfo = *screen->getDrawInfo();
    // An index is a position in dri_Pens, not a pen number: index 5 gives 0x6688FF, the colour of
    // pen 3 in the palette, while pen 5 is 0x777777.
    for (int index : {0, 2, 3, 5, 44})
        EXPECT_EQ(screen->getColor(index)->getPen(), drawInfo.dri_Pens[index]) << index;
    EXPECT_EQ(screen->getColor(3)->getARGB(), 0xFFFFFFFFu) << "the shine pen is white";
    EXPECT_EQ(screen->getColor(5)->getARGB(), 0xFF6688FFu) << "the fill pen is blue";
    const auto beyond = screen->getColor(45);
    const auto first = screen->getColor(0);
    EXPECT_EQ(beyond->getPen(), first->getPen());
    EXPECT_EQ(beyond->getARGB(), first->getARGB());
}

TEST_F(GameScreenTest, ACreatedColourObtainsAPenOfTheScreenAndGivesItBack)
{
    const display::ColorMap& map = *screen->getScreen()->ViewPort.ColorMap;
    int32_t pen = 0;
    {
        // The pen is held only as long as this object lives, so its number is kept outside the
        // block.
        const auto color = screen->createColor(1, 2, 3);
        pen = color->getPen();
        EXPECT_EQ(map.argb(static_cast<uint32_t>(pen)), 0xFF010203u);
    }
    // A different colour is asked for, so the same number cannot come from sharing a pen that
    // still holds 1, 2, 3.
    EXPECT_EQ(screen->createColor(4, 5, 6)->getPen(), pen) << "the pen was free again";
}

TEST_F(GameScreenTest, AModeTheDisplayRefusesIsABadScreenMode)
{
    ScreenMode wrong;
    // Setting the id succeeds; the refusal comes only when the screen is constructed.
    ASSERT_EQ(wrong.setDisplayId(display::makeDisplayId(display::ModeKind::Window, 1024, 768)), 0u);
    // The size stays 800 x 600, which that mode does not have.
    EXPECT_THROW(GameScreen(fonts, "Zel", wrong, GameScreen::palette()), bad_screen_mode);
}

} // namespace
