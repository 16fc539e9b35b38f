#include "gui/toolkit/Color.h"

#include "platform/display/ColorMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

namespace {

using display::ColorMap;

// Every pen a program may obtain, each given a colour of its own.
void useUpFreePens(ColorMap& map)
{
    for (int k = display::FIRST_FREE_PEN; k < display::PEN_COUNT; ++k)
        ASSERT_GE(map.obtainBestPen(0x01010101u * k, 0x7F7F7F7Fu, 0x01010101u * (255 - k)), 0);
}

TEST(Color, ObtainedPenHoldsTheColourAsFractionsAndPackedWord)
{
    ColorMap map;
    Color color(&map, 255, 136, 0);
    EXPECT_GE(color.getPen(), display::FIRST_FREE_PEN);
    EXPECT_EQ(color.getRed(), 1.0);
    EXPECT_EQ(color.getGreen(), 136 / 255.0);
    EXPECT_EQ(color.getBlue(), 0.0);
    EXPECT_EQ(color.getARGB(), 0xFFFF8800u);
    EXPECT_EQ(map.argb(static_cast<uint32_t>(color.getPen())), 0xFFFF8800u);
}

TEST(Color, SameColourSharesOnePenUntilTheLastReleasesIt)
{
    ColorMap map;
    auto first = std::make_unique<Color>(&map, 10, 20, 30);
    const int32_t pen = first->getPen();
    {
        Color second(&map, 10, 20, 30);
        EXPECT_EQ(second.getPen(), pen);
    }
    // Still held by the first: another colour takes a different pen.
    EXPECT_NE(Color(&map, 40, 50, 60).getPen(), pen);
    first.reset();
    // Released: the pen is free for another colour again.
    EXPECT_EQ(Color(&map, 40, 50, 60).getPen(), pen);
}

TEST(Color, NoPenLeftThrowsBadAlloc)
{
    ColorMap map;
    useUpFreePens(map);
    EXPECT_THROW(Color(&map, 1, 2, 3), std::bad_alloc);
}

TEST(Color, ExistingPenWidensItsFourBitGuns)
{
    ColorMap map;
    map.setRGB32(3, 0xFFFFFFFF, 0x88888888, 0x00000000);
    const Color color(&map, 3);
    EXPECT_EQ(color.getPen(), 3);
    EXPECT_EQ(color.getRed(), 1.0);
    EXPECT_EQ(color.getGreen(), 136 / 255.0);
    EXPECT_EQ(color.getBlue(), 0.0);
    EXPECT_EQ(color.getARGB(), 0xFFFF8800u);
}

TEST(Color, ExistingPenKeepsOnlyTheUpperFourBitsOfEachGun)
{
    ColorMap map;
    map.setRGB32(5, 0x1F1F1F1F, 0xA5A5A5A5, 0x0E0E0E0E);
    EXPECT_EQ(Color(&map, 5).getARGB(), 0xFF11AA00u);
}

TEST(Color, ExistingPenIsNotReleased)
{
    ColorMap map;
    const int pen = map.obtainBestPen(0x20202020, 0x40404040, 0x60606060);
    { const Color borrowed(&map, pen); }
    // The pen is still in use by its owner: a new colour does not get it.
    EXPECT_NE(Color(&map, 1, 2, 3).getPen(), pen);
    EXPECT_EQ(map.argb(static_cast<uint32_t>(pen)), 0xFF204060u);
}

} // namespace
