/*
 * Checks how ColorMap stores pen colours, narrows them to 4 bits a gun, and hands out pens to
 * users who ask for a colour. Colours go in as 32-bit guns and come out through argb as opaque
 * 8-bit ones. Obtaining and releasing form a count per pen, so the order of calls in the sharing
 * tests matters. The last test covers the list of screen colour maps, which is shared by the whole
 * process.
 */
#include "platform/display/ColorMap.h"

#include "platform/display/BitMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace display {
namespace {

// Repeats a value of 0 to 255 in all four bytes: 136 (0x88) becomes 0x88888888.
constexpr uint32_t gun(uint32_t value)
{
    return value * 0x01010101u;
}

// A run starts with its count in the upper 16 bits and its first pen in the lower 16, followed by
// three guns per pen. The run at 255 has two pens, so its second would be pen 256 and is dropped.
TEST(ColorMapTest, LoadRGB32TakesEveryRunUntilACountOfZero)
{
    ColorMap colorMap;
    // clang-format off
    const uint32_t table[] = {
        2u << 16 | 0,   gun(136), gun(136), gun(136), gun(0), gun(0), gun(0),
        1u << 16 | 17,  gun(255), gun(136), 0,
        2u << 16 | 255, gun(9),   gun(9),   gun(9),   gun(7), gun(7), gun(7), // the second is past 255
        0,
    };
    // clang-format on
    colorMap.loadRGB32(table);
    EXPECT_EQ(colorMap.argb(0), 0xFF888888u);
    EXPECT_EQ(colorMap.argb(1), 0xFF000000u);
    EXPECT_EQ(colorMap.argb(17), 0xFFFF8800u);
    EXPECT_EQ(colorMap.argb(255), 0xFF090909u);
    EXPECT_EQ(colorMap.argb(2), 0xFF000000u) << "untouched pens stay black";
}

struct Rgb4Case {
    const char* what;
    uint32_t red, green, blue;
    uint16_t rgb4;
    uint8_t wideRed, wideGreen, wideBlue; // each 4-bit gun repeated, as the program widens them
};

TEST(ColorMapTest, GetRGB4GivesTheUpperFourBitsOfEachGun)
{
    // A gun keeps its top four bits, and a value times 17 repeats them: 0x1F becomes 1, and 1 * 17
    // is 0x11. Nothing is rounded up, so 0x0FFFFFFF becomes 0.
    const Rgb4Case cases[] = {
        {"15, 8 and 0", gun(255), gun(136), gun(0), 0x0F80, 255, 136, 0},
        {"the game's blue", gun(102), gun(136), gun(255), 0x068F, 102, 136, 255},
        {"low bits dropped", gun(0x1F), gun(0x2E), gun(0x3D), 0x0123, 0x11, 0x22, 0x33},
        {"only the upper byte of a gun counts", 0xF0FFFFFF, 0x0FFFFFFF, 0, 0x0F00, 255, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColorMap colorMap;
        colorMap.setRGB32(40, c.red, c.green, c.blue);
        const uint16_t rgb4 = colorMap.getRGB4(40);
        EXPECT_EQ(rgb4, c.rgb4);
        EXPECT_EQ((rgb4 >> 8 & 0xF) * 17, c.wideRed);
        EXPECT_EQ((rgb4 >> 4 & 0xF) * 17, c.wideGreen);
        EXPECT_EQ((rgb4 & 0xF) * 17, c.wideBlue);
    }
}

TEST(ColorMapTest, PensOutOfRangeAreIgnored)
{
    ColorMap colorMap;
    colorMap.setRGB32(256, gun(1), gun(2), gun(3));
    colorMap.setRGB32(-1, gun(1), gun(2), gun(3));
    EXPECT_EQ(colorMap.getRGB4(256), 0);
    EXPECT_EQ(colorMap.getRGB4(-1), 0);
    colorMap.releasePen(-1);
    colorMap.releasePen(256);
    // Neither the stray colours nor the stray releases may disturb the sharing, so the first free
    // pen is still the first handed out.
    EXPECT_EQ(colorMap.obtainBestPen(gun(1), gun(2), gun(3)), FIRST_FREE_PEN);
}

class PenSharingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        colorMap.setRGB32(3, gun(102), gun(136), gun(255));
        colorMap.setRGB32(17, gun(200), gun(0), gun(0));
    }
    ColorMap colorMap;
};

TEST_F(PenSharingTest, TheSameColourSharesOnePenUntilItsLastUserReleasesIt)
{
    const int orange = colorMap.obtainBestPen(gun(255), gun(136), gun(0));
    EXPECT_EQ(orange, FIRST_FREE_PEN);
    EXPECT_EQ(colorMap.argb(orange), 0xFFFF8800u);
    EXPECT_EQ(colorMap.obtainBestPen(gun(255), gun(136), gun(0)), orange);
    colorMap.releasePen(orange);
    // Two users obtained the pen and one released it, so another colour must go to the next pen.
    EXPECT_EQ(colorMap.obtainBestPen(gun(1), gun(1), gun(1)), FIRST_FREE_PEN + 1) << "still in use once";
    colorMap.releasePen(orange);
    EXPECT_EQ(colorMap.obtainBestPen(gun(2), gun(2), gun(2)), orange) << "the lowest free pen again";
}

TEST_F(PenSharingTest, PalettePensAreSharedAndNeverFreed)
{
    EXPECT_EQ(colorMap.obtainBestPen(gun(102), gun(136), gun(255)), 3);
    colorMap.releasePen(3);
    colorMap.releasePen(3);
    EXPECT_EQ(colorMap.obtainBestPen(gun(102), gun(136), gun(255)), 3);
    EXPECT_EQ(colorMap.argb(3), 0xFF6688FFu);
}

TEST_F(PenSharingTest, PointerPensAreNotShared)
{
    EXPECT_EQ(colorMap.obtainBestPen(gun(200), gun(0), gun(0)), FIRST_FREE_PEN);
    colorMap.releasePen(17);
    EXPECT_EQ(colorMap.argb(17), 0xFFC80000u);
}

TEST_F(PenSharingTest, WhenEveryFreePenIsTakenObtainingFailsUntilOneIsReleased)
{
    std::vector<int> pens;
    // The blue of 7 keeps these colours apart from the palette's, which would otherwise be shared
    // and leave a free pen over.
    for (uint32_t i = 0; i < PEN_COUNT - FIRST_FREE_PEN; ++i)
        pens.push_back(colorMap.obtainBestPen(gun(i), 0, gun(7)));
    EXPECT_EQ(pens.front(), FIRST_FREE_PEN);
    EXPECT_EQ(pens.back(), PEN_COUNT - 1);
    EXPECT_EQ(colorMap.obtainBestPen(gun(1), gun(2), gun(3)), -1);
    EXPECT_EQ(colorMap.obtainBestPen(gun(9), 0, gun(7)), pens[9]) << "a colour in use is still shared";
    // Pen 9 of the list was obtained a second time just above and needs two releases; one is
    // enough for pen 100. The lower of the two is then given out first.
    colorMap.releasePen(pens[9]);
    colorMap.releasePen(pens[9]);
    colorMap.releasePen(pens[100]);
    EXPECT_EQ(colorMap.obtainBestPen(gun(1), gun(2), gun(3)), pens[9]);
    EXPECT_EQ(colorMap.obtainBestPen(gun(4), gun(5), gun(6)), pens[100]);
    EXPECT_EQ(colorMap.obtainBestPen(gun(7), gun(8), gun(9)), -1);
}

TEST(ScreenColorMapTest, APenOnABitMapOfNoScreenIsThatPenOfTheNewestScreen)
{
    ColorMap older, newer, own;
    older.setRGB32(5, gun(10), gun(10), gun(10));
    newer.setRGB32(5, gun(20), gun(20), gun(20));
    own.setRGB32(5, gun(30), gun(30), gun(30));
    const auto loose = p96AllocBitMap(1, 1, 32, nullptr, RGBFB_A8R8G8B8);
    auto onScreen = p96AllocBitMap(1, 1, 32, nullptr, RGBFB_A8R8G8B8);
    onScreen->setColorMap(&own);

    // Holds only while no screen map is registered, so whoever adds one must remove it again.
    EXPECT_EQ(penColor(*loose, 5), 0xFF000000u) << "no screen at all";
    addScreenColorMap(&older);
    addScreenColorMap(&newer);
    EXPECT_EQ(penColor(*loose, 5), 0xFF141414u);
    EXPECT_EQ(penColor(*onScreen, 5), 0xFF1E1E1Eu);
    // Both maps are local to this test and are registered by address, so they have to leave the
    // list before they go out of scope. With the newer gone, the older one answers again.
    removeScreenColorMap(&newer);
    EXPECT_EQ(penColor(*loose, 5), 0xFF0A0A0Au);
    removeScreenColorMap(&older);
    EXPECT_EQ(penColorMap(*loose), nullptr);
}

} // namespace
} // namespace display
